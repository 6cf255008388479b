#ifndef WEB_RECORD_CALL_RECORDER_H
#define WEB_RECORD_CALL_RECORDER_H

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"
#include "model/TreeWalk.h"
#include "web/kinds/Readers.h"

class RecordingMenu;

// A record of a real run. The programs' own code runs unchanged over components wrapped in
// RecordingMenu, and writes to a stream whose buffer is the recorder's. Each call through
// Menu::createIterator, MenuIterator::hasNext and MenuIterator::next is noted as it begins and as
// it ends, and each piece of output up to a flush as it is written. Every end and every piece is
// one event, in the order they happen; a call inside which something else happens (a group's
// iterator asking a child, a plain Menu writing its line) is an event where it begins too, just
// before the first thing inside it, so that it comes before the calls it makes. A call inside
// which nothing happens is one event, its end.

// A function running at a point, and what it is doing there: the function it calls ("hasNext"), the
// named text it writes ("kBanner"), "<<" for other text it writes, or nothing for the innermost
// call. The page finds the line from these two in a table made from the source when it is built.
struct Frame {
  std::string function;
  std::string calls;
};

// Where a dish lies: the component whose storage holds it and its cell there.
struct DishPlace {
  std::size_t component;
  std::size_t cell;
};

// A dish a next() handed out, and where it lies when its readers found it.
struct HandedOut {
  const MenuItem* dish = nullptr;
  std::optional<DishPlace> at;
};

// A call that ended, or where a call that makes others began: the component called (its index
// among the recorder's components) and the function run, named by the class of the object called
// ("CafeMenuIterator::hasNext"), the method called, and the iterator's own count of steps
// (MenuIterator::stepsTaken) before it.
struct RecordedCall {
  RecordedCall(std::size_t component, std::string function, Method method, std::size_t steps);

  // Whether the event is where the call began, noted as it was then, and not where it ended.
  bool begins = false;
  std::size_t component;
  std::string function;
  // For a call made through the range adapter: the frame of the client's own code that used the
  // range, outside the adapter's member among the callers. Empty for the client the run names.
  std::optional<Frame> client;
  // What the call was and did, with the iterator's cursor before it; what it read there, and where
  // the dish it handed out lies (for a group's next(), where the child that handed it out keeps
  // it), each read by the component's readers as the call ended.
  CallFacts facts;
  CellMarks read;
  std::optional<DishPlace> dishAt;
  // The iterator's count of steps before and after the call.
  std::size_t stepsBefore;
  std::size_t stepsAfter;
  // For the end of a call that was an event where it began too: the index of that event.
  std::optional<std::size_t> begin;
};

// A piece of output: where its text lies in the run's output; the named text it ends with, if any
// (a piece written whole with the same bytes), and whether the client writes that text; whether
// the client held an open pass of a component when it was written; and the dish handed out by the
// client's next() just before it.
struct RecordedWrite {
  std::size_t outputBefore;
  std::size_t outputAfter;
  std::string textName;
  bool byClient;
  bool inClientPass;
  HandedOut printed;
};

// One event of a run: a call that ended, a call that began and makes others, or a piece of output,
// with what every event has: the functions of the calls open when it happened, outermost first
// (for a call, those open when it began), and the frames of the group iterator open when it
// ended, if one is (the component it walks, and each group it is inside with the index of that
// group's next child, outermost first).
struct RecordedEvent {
  std::variant<RecordedCall, RecordedWrite> what;
  std::vector<std::string> callers;
  std::optional<std::size_t> framesOf;
  std::vector<TreeWalk::Frame> groupFrames;

  // The call, or the write, that the event is; null when it is the other.
  const RecordedCall* call() const { return std::get_if<RecordedCall>(&what); }
  const RecordedWrite* write() const { return std::get_if<RecordedWrite>(&what); }
};

// A text of the program's, by the name it has in the code, and whether the client writes it (as
// the Waiter writes its header, whether or not the component gave it an iterator).
struct NamedText {
  std::string_view name;
  std::string_view text;
  bool byClient = false;
};

// The most calls (hasNext() and next()) one pass is given before the run is cut off there: a pass
// of a kind that keeps its promises makes two a dish and one more, and a run holds a few thousand
// dishes at most, so only a pass whose hasNext() never turns false comes to it.
inline constexpr std::size_t kMostCallsInAPass = 10000;

// Where and why a run stopped before its end, as a component's iterator broke a promise the client
// relies on: a pass that made kMostCallsInAPass calls without its hasNext() answering false, or a
// next() that handed out null just after hasNext() answered true, which the client would use. The
// component called, the function of the last call, and the calls the pass had made, that one
// included.
struct CutOff {
  enum class Why { EndlessPass, NullAfterTrue } why;
  std::size_t component;
  std::string function;
  std::size_t calls;
};

// Thrown by a recorded call once the call is recorded, to end the run at it; the record catches it
// (web/record/RunRecord.h).
class RunCutOff : public std::runtime_error {
 public:
  explicit RunCutOff(CutOff cut)
      : std::runtime_error(cut.function + " broke a promise of the pass"), cut_(std::move(cut)) {}
  const CutOff& cutOff() const { return cut_; }

 private:
  CutOff cut_;
};

// Collects the events of one run, and calls a hook after each event, so that the caller can change
// the menus at that point (add a dish) before the run goes on.
class CallRecorder {
 public:
  // after(n) runs once n events have happened, for every n from 0 (before the first); texts are
  // the named texts a write may be made of.
  CallRecorder(std::function<void(std::size_t)> after, std::vector<NamedText> texts);
  CallRecorder(const CallRecorder&) = delete;
  CallRecorder& operator=(const CallRecorder&) = delete;
  CallRecorder(CallRecorder&&) = delete;
  CallRecorder& operator=(CallRecorder&&) = delete;
  ~CallRecorder();

  // The stream the run writes to: its text is recorded, an event for each piece up to a flush.
  std::ostream& out() { return out_; }

  // Ends the record: the last piece written, if it was not flushed, becomes an event.
  void finish();

  // Notes that function, code between the client and the components (the range adapter's
  // begin(), say), runs for client until the matching leaveFrame(): each call made meanwhile has
  // function among its callers and client as its client. Frames nest.
  void enterFrame(std::string function, Frame client);
  void leaveFrame();

  const std::vector<RecordedEvent>& events() const { return events_; }
  const std::string& output() const { return output_; }
  // The components watched, in the order they were wrapped.
  const std::vector<const RecordingMenu*>& components() const { return components_; }

 private:
  friend class RecordingMenu;
  friend class RecordingIterator;

  class Buffer : public std::streambuf {
   public:
    explicit Buffer(CallRecorder& recorder) : recorder_(recorder) {}

   protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    CallRecorder& recorder_;
  };

  std::size_t addComponent(const RecordingMenu& component);
  // Opens a frame of function; begin, for a call, is where it begins, noted as an event once
  // something happens inside it.
  void beginCall(std::string function, std::optional<RecordedCall> begin);
  // Notes the begin of the innermost open call, if it is not noted yet: something happens in it.
  void noteBegin();
  std::vector<std::string> callers() const;
  void endCall(RecordedCall call);
  // Where the dish a next() handed out lies: the cell its own readers found, or else the place
  // noted for the same dish by the call nested in it that handed it out first.
  std::optional<DishPlace> placeOf(const RecordedCall& call);
  void passEnded(bool atTop) noexcept;
  void write(std::string_view text);
  void endWrite();
  void addEvent(std::variant<RecordedCall, RecordedWrite> what, std::vector<std::string> callers);

  std::function<void(std::size_t)> after_;
  std::vector<NamedText> texts_;
  Buffer buffer_{*this};
  std::ostream out_{&buffer_};
  std::vector<const RecordingMenu*> components_;
  // The frames open, outermost first: each function running, and for a call the event of its
  // begin until it is noted, then the index that event has among the events.
  struct Open {
    std::string function;
    std::optional<RecordedCall> begin;
    std::optional<std::size_t> noted;
  };
  std::vector<Open> open_;
  // The clients of the frames entered and not yet left, innermost last.
  std::vector<Frame> clients_;
  std::vector<RecordedEvent> events_;
  std::string output_;
  // The piece of output being written, while one is: where it begins in the output, whether the
  // client held a pass then, whether the client writes the named text written last in it, and the
  // dish handed out just before it.
  struct Piece {
    std::size_t start;
    bool inClientPass;
    bool byClient;
    HandedOut printed;
  };
  std::optional<Piece> piece_;
  // The named text written last since the last call began: a piece that follows a flush in the
  // middle of a text goes on naming it.
  std::string textName_;
  // The group iterator open now, while one is: the component it walks, and its frames as its
  // readers read them.
  struct LiveFrames {
    std::size_t of;
    std::function<std::vector<TreeWalk::Frame>()> read;
  };
  std::optional<LiveFrames> liveFrames_;
  // The passes the client holds open (iterators it was given and has not let go).
  std::size_t clientPasses_ = 0;
  // The dish the client's last next() handed out.
  HandedOut lastHandedOut_;
  // The dish the last next() of any component handed out.
  HandedOut lastDish_;
};

// A component that forwards everything to the one it holds, and records each call of
// createIterator and of its iterators' hasNext and next. It names itself, its outline line and its
// children as the component it holds does, so the run cannot tell them apart.
class RecordingMenu : public Menu {
 public:
  // readers read the held component's storage; null for a kind the page has none for.
  RecordingMenu(std::unique_ptr<Menu> component, std::unique_ptr<Readers> readers,
                CallRecorder& recorder);
  RecordingMenu(const RecordingMenu&) = delete;
  RecordingMenu& operator=(const RecordingMenu&) = delete;
  RecordingMenu(RecordingMenu&&) = delete;
  RecordingMenu& operator=(RecordingMenu&&) = delete;
  ~RecordingMenu() override;

  [[nodiscard]] std::unique_ptr<MenuIterator> createIterator() override;
  [[nodiscard]] std::string_view className() const override { return component_->className(); }
  [[nodiscard]] std::string describe() const override { return component_->describe(); }
  [[nodiscard]] std::size_t childCount() const override { return component_->childCount(); }
  [[nodiscard]] Menu& child(std::size_t index) override { return component_->child(index); }

  // The index the events name it by, the component it holds, and that component's readers (null
  // for a kind with none).
  std::size_t index() const { return index_; }
  const Menu& component() const { return *component_; }
  const Readers* readers() const { return readers_.get(); }

 private:
  std::unique_ptr<Menu> component_;
  std::unique_ptr<Readers> readers_;
  CallRecorder& recorder_;
  std::size_t index_;
};

#endif  // WEB_RECORD_CALL_RECORDER_H
