#ifndef WEB_CALL_RECORDER_H
#define WEB_CALL_RECORDER_H

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "model/Menu.h"
#include "model/MenuGroup.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"

// What the page shows is a record of a real run: the demo's own code (the run, the Waiter, the
// menus) runs unchanged over components wrapped in RecordingMenu, and writes to a stream whose
// buffer is the recorder's. Every call through Menu::createIterator, MenuIterator::hasNext and
// MenuIterator::next, and every piece the run writes, becomes one step of the record, in the order
// the steps end: a call nested in another (a group's iterator asking a child) ends first.

// One step of a run: a call through the interfaces, or a piece of output up to a flush.
struct RecordedStep {
  enum class Kind { CreateIterator, HasNext, Next, Write };

  Kind kind = Kind::Write;
  // The component the call went to (its index among the recorder's components); for a write, the
  // component whose item was handed out last, if the write came right after that next().
  std::size_t component = 0;
  // The calls that were open when this one began, outermost first: each a component and a kind.
  std::vector<std::pair<std::size_t, Kind>> callers;
  // createIterator: an iterator came back; hasNext: its answer; next: a dish came back.
  bool result = false;
  // next: the dish handed out. A write: the dish handed out by the call just before it, if any.
  const MenuItem* item = nullptr;
  // The iterator's own count of steps (MenuIterator::stepsTaken) before and after the call.
  std::size_t stepsBefore = 0;
  std::size_t stepsAfter = 0;
  // Which pass of its component the call belongs to, counting createIterator calls from 1.
  std::size_t pass = 0;
  // The output before and after this step, as offsets into the run's output.
  std::size_t outputBefore = 0;
  std::size_t outputAfter = 0;
  // The frames of the group iterator being watched, after the step: the outline rows of the
  // groups it is inside and each one's next child, outermost first.
  std::vector<std::pair<std::size_t, std::size_t>> groupFrames;
};

// Collects the steps of one run, and calls a hook after each step ends, so that the caller can
// change the menus at that point (add a dish) before the run goes on.
class CallRecorder {
 public:
  // after(n) runs once n steps have ended, for every n from 0 (before the first step).
  explicit CallRecorder(std::function<void(std::size_t)> after) : after_(std::move(after)) {}
  CallRecorder(const CallRecorder&) = delete;
  CallRecorder& operator=(const CallRecorder&) = delete;
  CallRecorder(CallRecorder&&) = delete;
  CallRecorder& operator=(CallRecorder&&) = delete;
  ~CallRecorder();

  // The stream the run writes to: its text is recorded, a step for each piece up to a flush.
  std::ostream& out() { return out_; }

  // A component to be watched: returns the index the steps name it by.
  std::size_t addComponent(const Menu& component);
  const std::vector<const Menu*>& components() const { return components_; }

  // Ends the record: the last piece written, if it was not flushed, becomes a step.
  void finish();

  const std::vector<RecordedStep>& steps() const { return steps_; }
  const std::string& output() const { return output_; }

  // Watches a group iterator's frames after each step; null stops watching. rowOf names the row
  // of a group in the outline.
  void watchGroup(const MenuGroupIterator* iterator, std::function<std::size_t(const Menu*)> rowOf);

  // Called by the recording wrappers around each call.
  void beginCall(std::size_t component, RecordedStep::Kind kind);
  void endCall(RecordedStep step);

 private:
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

  void write(std::string_view text);
  void endWrite();
  void endStep(RecordedStep step);

  std::function<void(std::size_t)> after_;
  Buffer buffer_{*this};
  std::ostream out_{&buffer_};
  std::vector<const Menu*> components_;
  std::vector<std::size_t> passes_;
  std::vector<std::pair<std::size_t, RecordedStep::Kind>> open_;
  std::vector<RecordedStep> steps_;
  std::string output_;
  std::size_t pieceStart_ = 0;
  bool writing_ = false;
  const MenuItem* lastHandedOut_ = nullptr;
  std::size_t lastHandedOutBy_ = 0;
  const MenuGroupIterator* group_ = nullptr;
  std::function<std::size_t(const Menu*)> rowOf_;

  friend class RecordingMenu;
};

// A component that forwards everything to the one it holds, and records each call of
// createIterator and of its iterators' hasNext and next with the recorder. It names itself, its
// outline line and its children as the component it holds does, so the run cannot tell them apart.
class RecordingMenu : public Menu {
 public:
  // createIterator() is made by create, a call of the held component's own factory.
  RecordingMenu(std::unique_ptr<Menu> component, CallRecorder& recorder,
                std::function<std::unique_ptr<MenuIterator>()> create);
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

  std::size_t index() const { return index_; }
  const Menu& component() const { return *component_; }

 private:
  std::unique_ptr<Menu> component_;
  CallRecorder& recorder_;
  std::function<std::unique_ptr<MenuIterator>()> create_;
  std::size_t index_;
};

#endif  // WEB_CALL_RECORDER_H
