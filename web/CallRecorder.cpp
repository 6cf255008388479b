/*
 * Turns a walk over menus into a flat list of steps: wrappers around a menu and its iterators open
 * a call, forward it and close it, while text sent to the stream buffer becomes write steps in
 * between. Open calls form a stack, so each step can list its callers. A step is stored when its
 * call ends, so a nested call comes before the one that made it.
 */
#include "web/CallRecorder.h"

#include <utility>

namespace {

// Forwards each call to the iterator it holds and records it: its answer, the dish it handed out,
// and the iterator's own count of steps before and after.
class RecordingIterator : public MenuIterator {
 public:
  RecordingIterator(std::unique_ptr<MenuIterator> iterator, std::size_t component,
                    CallRecorder& recorder, std::size_t pass)
      : iterator_(std::move(iterator)), recorder_(recorder), component_(component), pass_(pass) {}

  bool hasNext() override {
    RecordedStep step = begin(RecordedStep::Kind::HasNext);
    const bool result = iterator_->hasNext();
    step.result = result;
    end(std::move(step));
    return result;
  }

  MenuItem* next() override {
    RecordedStep step = begin(RecordedStep::Kind::Next);
    MenuItem* item = iterator_->next();
    step.result = item != nullptr;
    step.item = item;
    end(std::move(step));
    return item;
  }

  // Passed on without a record, so reading the count before and after a call adds no steps.
  [[nodiscard]] std::size_t stepsTaken() const override { return iterator_->stepsTaken(); }

 private:
  // Opens the call before anything is forwarded, so that calls made inside it find it among their
  // callers.
  RecordedStep begin(RecordedStep::Kind kind) {
    recorder_.beginCall(component_, kind);
    RecordedStep step;
    step.kind = kind;
    step.component = component_;
    step.pass = pass_;
    step.stepsBefore = iterator_->stepsTaken();
    return step;
  }

  void end(RecordedStep step) {
    step.stepsAfter = iterator_->stepsTaken();
    recorder_.endCall(std::move(step));
  }

  std::unique_ptr<MenuIterator> iterator_;
  CallRecorder& recorder_;
  std::size_t component_;
  std::size_t pass_;
};

}  // namespace

CallRecorder::~CallRecorder() = default;

// The index returned serves both components_ and passes_, so the two must grow together. The menu
// is kept by address and not owned.
std::size_t CallRecorder::addComponent(const Menu& component) {
  components_.push_back(&component);
  passes_.push_back(0);
  return components_.size() - 1;
}

void CallRecorder::watchGroup(const MenuGroupIterator* iterator,
                              std::function<std::size_t(const Menu*)> rowOf) {
  group_ = iterator;
  rowOf_ = std::move(rowOf);
}

void CallRecorder::beginCall(std::size_t component, RecordedStep::Kind kind) {
  // Closes pending text first, so its step precedes this call and lists only the callers it was
  // written under.
  endWrite();
  open_.emplace_back(component, kind);
}

void CallRecorder::endCall(RecordedStep step) {
  // Popped before the copy, so a call is not listed as its own caller.
  open_.pop_back();
  step.callers = open_;
  if (step.kind == RecordedStep::Kind::CreateIterator) {
    // Passes count from 1 for each component; a creation that yielded null uses up a number too.
    step.pass = ++passes_.at(step.component);
  }
  // Only an outermost call changes the remembered dish: next() sets it, any other kind clears it.
  // A nested next() leaves it alone, so the outer call gets the credit.
  if (step.kind == RecordedStep::Kind::Next && open_.empty()) {
    lastHandedOut_ = step.item;
    lastHandedOutBy_ = step.component;
  } else if (open_.empty()) {
    lastHandedOut_ = nullptr;
  }
  step.outputBefore = output_.size();
  step.outputAfter = output_.size();
  endStep(std::move(step));
}

// Copies the group's frames as they stand when the step ends, then reports the new step count,
// this step included.
void CallRecorder::endStep(RecordedStep step) {
  if (group_ != nullptr) {
    for (const MenuGroupIterator::Frame& frame : group_->frames()) {
      step.groupFrames.emplace_back(rowOf_(frame.group), frame.nextChild);
    }
  }
  steps_.push_back(std::move(step));
  after_(steps_.size());
}

void CallRecorder::write(std::string_view text) {
  // Consecutive writes join into one piece: "ab" then "c" from output size 10 gives one step from
  // 10 to 13.
  if (!writing_) {
    writing_ = true;
    pieceStart_ = output_.size();
  }
  output_.append(text);
}

void CallRecorder::endWrite() {
  if (!writing_) {
    return;
  }
  writing_ = false;
  RecordedStep step;
  step.kind = RecordedStep::Kind::Write;
  step.callers = open_;
  step.item = lastHandedOut_;
  step.component = lastHandedOutBy_;
  // A dish is tied to the first piece written after it; later pieces carry none until another is
  // handed out.
  lastHandedOut_ = nullptr;
  step.outputBefore = pieceStart_;
  step.outputAfter = output_.size();
  endStep(std::move(step));
}

void CallRecorder::finish() {
  out_.flush();
  endWrite();
}

CallRecorder::Buffer::int_type CallRecorder::Buffer::overflow(int_type character) {
  if (!traits_type::eq_int_type(character, traits_type::eof())) {
    const char written = traits_type::to_char_type(character);
    recorder_.write(std::string_view(&written, 1));
  }
  // Returning anything but eof signals success, even when there was no character to write.
  return traits_type::not_eof(character);
}

std::streamsize CallRecorder::Buffer::xsputn(const char* text, std::streamsize count) {
  recorder_.write(std::string_view(text, static_cast<std::size_t>(count)));
  return count;
}

// A flush ends the current piece, so text written after it starts a new step.
int CallRecorder::Buffer::sync() {
  recorder_.endWrite();
  return 0;
}

RecordingMenu::RecordingMenu(std::unique_ptr<Menu> component, CallRecorder& recorder,
                             std::function<std::unique_ptr<MenuIterator>()> create)
    : component_(std::move(component)),
      recorder_(recorder),
      create_(std::move(create)),
      index_(recorder.addComponent(*component_)) {}

RecordingMenu::~RecordingMenu() = default;

std::unique_ptr<MenuIterator> RecordingMenu::createIterator() {
  recorder_.beginCall(index_, RecordedStep::Kind::CreateIterator);
  std::unique_ptr<MenuIterator> iterator = create_();
  RecordedStep step;
  step.kind = RecordedStep::Kind::CreateIterator;
  step.component = index_;
  step.result = iterator != nullptr;
  // endCall raises the count, so the number it will assign is worked out here: after one earlier
  // pass, 1 + 1 = 2.
  const std::size_t pass = recorder_.passes_.at(index_) + 1;
  recorder_.endCall(std::move(step));
  if (!iterator) {
    return nullptr;
  }
  return std::make_unique<RecordingIterator>(std::move(iterator), index_, recorder_, pass);
}
