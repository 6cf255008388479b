/*
 * Records a run as one ordered list of events: calls on menus and iterators, and pieces of output.
 * RecordingMenu and RecordingIterator wrap the real objects and bracket each forwarded call with
 * beginCall() and endCall(), while Buffer turns stream output into write(). They share the
 * recorder's stack of open calls, which gives an event its callers and must be unwound in reverse
 * order. A call gets an event where it begins only when something is recorded inside it. After
 * each event, after_ gets the count so far.
 */
#include "web/record/CallRecorder.h"

#include <utility>

#include "web/record/ClassName.h"

namespace {

// Where call begins, as far as it is known then.
RecordedCall beginOf(const RecordedCall& call) {
  RecordedCall begin = call;
  begin.begins = true;
  return begin;
}

}  // namespace

RecordedCall::RecordedCall(std::size_t component, std::string function, Method method,
                           std::size_t steps)
    : component(component), function(std::move(function)), stepsBefore(steps), stepsAfter(steps) {
  facts.method = method;
}

// Forwards each call to the iterator it holds and records it: its answer, the dish handed out,
// the iterator's steps before and after and its cursor before, what the call read, and for a
// group its frames.
class RecordingIterator : public MenuIterator {
 public:
  RecordingIterator(std::unique_ptr<MenuIterator> iterator, const RecordingMenu& menu,
                    CallRecorder& recorder, bool atTop)
      : iterator_(std::move(iterator)),
        className_(classOf(*iterator_)),
        menu_(menu),
        recorder_(recorder),
        atTop_(atTop) {
    if (walksATree()) {
      // The lambda reads through this, so each event added while it is set carries the group's
      // frames as they stand then; the destructor drops it before iterator_ goes.
      recorder_.liveFrames_ = CallRecorder::LiveFrames{
          menu_.index(), [this] { return menu_.readers()->frames(*iterator_); }};
    }
  }
  RecordingIterator(const RecordingIterator&) = delete;
  RecordingIterator& operator=(const RecordingIterator&) = delete;
  RecordingIterator(RecordingIterator&&) = delete;
  RecordingIterator& operator=(RecordingIterator&&) = delete;
  ~RecordingIterator() override {
    if (walksATree()) {
      recorder_.liveFrames_.reset();
    }
    recorder_.passEnded(atTop_);
  }

  bool hasNext() override {
    RecordedCall call = begin(Method::HasNext, "hasNext");
    call.facts.answer = iterator_->hasNext();
    promised_ = end(std::move(call)).facts.answer;
    cutOffWhen(false);
    return promised_;
  }

  MenuItem* next() override {
    RecordedCall call = begin(Method::Next, "next");
    MenuItem* item = iterator_->next();
    call.facts.answer = item != nullptr;
    call.facts.item = item;
    end(std::move(call));
    // A null without a true hasNext() just before it is allowed. The promise covers one next(), so
    // it is cleared only after this check.
    cutOffWhen(item == nullptr && promised_);
    promised_ = false;
    return item;
  }

  [[nodiscard]] std::size_t stepsTaken() const override { return iterator_->stepsTaken(); }

 private:
  RecordedCall begin(Method method, const char* name) {
    RecordedCall call(menu_.index(), className_ + "::" + name, method, iterator_->stepsTaken());
    call.facts.cursorBefore = cursorNow();
    recorder_.beginCall(call.function, beginOf(call));
    return call;
  }

  const RecordedCall& end(RecordedCall call) {
    call.stepsAfter = iterator_->stepsTaken();
    if (const Readers* readers = menu_.readers()) {
      call.read = readers->cellsRead(call.facts);
    }
    recorder_.endCall(std::move(call));
    return *recorder_.events().back().call();
  }

  // Counts the call just recorded, and ends the run there when the pass has made its most calls or
  // handed out null where it had promised a dish.
  void cutOffWhen(bool nullAfterTrue) {
    ++calls_;
    // Example: hasNext() answers true and next() hands out null, so a new pass is cut off with
    // calls_ at 2. Both calls are already recorded when this throws, and the broken promise is the
    // reason given even when the limit is reached too.
    if (nullAfterTrue || calls_ >= kMostCallsInAPass) {
      const RecordedCall& last = *recorder_.events().back().call();
      throw RunCutOff({nullAfterTrue ? CutOff::Why::NullAfterTrue : CutOff::Why::EndlessPass,
                       last.component, last.function, calls_});
    }
  }

  bool walksATree() const { return menu_.readers() != nullptr && menu_.readers()->walksATree(); }

  std::optional<std::size_t> cursorNow() const {
    const Readers* readers = menu_.readers();
    return readers != nullptr ? readers->cursorOf(*iterator_) : std::nullopt;
  }

  std::unique_ptr<MenuIterator> iterator_;
  std::string className_;
  const RecordingMenu& menu_;
  CallRecorder& recorder_;
  bool atTop_;
  // The calls of this pass so far, and whether the last of them was a hasNext() that answered true.
  std::size_t calls_ = 0;
  bool promised_ = false;
};

CallRecorder::CallRecorder(std::function<void(std::size_t)> after, std::vector<NamedText> texts)
    : after_(std::move(after)), texts_(std::move(texts)) {}

CallRecorder::~CallRecorder() = default;

std::size_t CallRecorder::addComponent(const RecordingMenu& component) {
  components_.push_back(&component);
  return components_.size() - 1;
}

// The open piece is closed before the push, so its callers do not include the new call.
// noteBegin() then records where the caller began; a call that makes no recorded call and writes
// nothing never gets that event.
void CallRecorder::beginCall(std::string function, std::optional<RecordedCall> begin) {
  endWrite();
  textName_.clear();
  noteBegin();
  open_.push_back({std::move(function), std::move(begin), std::nullopt});
}

void CallRecorder::noteBegin() {
  // Only the innermost open call can still lack its begin event: an outer one got its own when the
  // next was pushed.
  if (open_.empty() || !open_.back().begin) {
    return;
  }
  RecordedCall begin = std::move(*open_.back().begin);
  open_.back().begin.reset();
  open_.back().noted = events_.size();
  std::vector<std::string> outer = callers();
  outer.pop_back();
  if (!clients_.empty()) {
    begin.client = clients_.back();
  }
  addEvent(std::move(begin), std::move(outer));
}

std::vector<std::string> CallRecorder::callers() const {
  std::vector<std::string> functions;
  for (const Open& open : open_) {
    functions.push_back(open.function);
  }
  return functions;
}

void CallRecorder::enterFrame(std::string function, Frame client) {
  beginCall(std::move(function), std::nullopt);
  // Pushed after beginCall(), so a begin event recorded there still names the client outside this
  // frame.
  clients_.push_back(std::move(client));
}

void CallRecorder::leaveFrame() {
  open_.pop_back();
  clients_.pop_back();
}

std::optional<DishPlace> CallRecorder::placeOf(const RecordedCall& call) {
  // Only a next() hands out a dish.
  if (call.facts.item == nullptr) {
    return std::nullopt;
  }
  // Example: a next() of component 2 whose read found 0 sets the place to {2, 0}. When the next()
  // around it hands out the same dish and its own read found nothing, that place is kept; a
  // different dish gets none.
  if (call.read.found) {
    lastDish_ = {call.facts.item, DishPlace{call.component, *call.read.found}};
  } else if (lastDish_.dish != call.facts.item) {
    lastDish_ = {call.facts.item, std::nullopt};
  }
  return lastDish_.at;
}

void CallRecorder::endCall(RecordedCall call) {
  call.begin = open_.back().noted;
  open_.pop_back();
  if (!clients_.empty()) {
    call.client = clients_.back();
  }
  call.dishAt = placeOf(call);
  // Only a call with nothing open around it leaves a dish for the next piece of output; a
  // hasNext() there has no item, so it clears the dish.
  if (open_.empty()) {
    lastHandedOut_ = {call.facts.item, call.dishAt};
  }
  addEvent(std::move(call), callers());
}

// Called as an iterator goes, so it records nothing itself: the next piece of output, which may
// throw, ends the piece that the pass was in.
void CallRecorder::passEnded(bool atTop) noexcept {
  if (atTop) {
    --clientPasses_;
    lastHandedOut_ = {};
  }
}

void CallRecorder::addEvent(std::variant<RecordedCall, RecordedWrite> what,
                            std::vector<std::string> callers) {
  RecordedEvent event{std::move(what), std::move(callers), std::nullopt, {}};
  if (liveFrames_) {
    event.framesOf = liveFrames_->of;
    event.groupFrames = liveFrames_->read();
  }
  events_.push_back(std::move(event));
  after_(events_.size());
}

void CallRecorder::write(std::string_view text) {
  // A pass that ended while the piece was being written ends the piece too.
  if (piece_ && piece_->inClientPass != (clientPasses_ > 0)) {
    endWrite();
  }
  if (!piece_) {
    noteBegin();
    // The first piece after an outermost next() takes the dish, and later pieces get none until
    // another is handed out.
    piece_ = Piece{output_.size(), clientPasses_ > 0, false, lastHandedOut_};
    lastHandedOut_ = {};
  }
  for (const NamedText& named : texts_) {
    // The whole text of one write must match, so a text sent in parts is not named. The name stays
    // for later pieces until another text matches or a call begins.
    if (text == named.text) {
      textName_ = named.name;
      piece_->byClient = named.byClient;
    }
  }
  output_.append(text);
}

void CallRecorder::endWrite() {
  if (!piece_) {
    return;
  }
  // Copied and closed before addEvent(), whose callback may throw, so the same piece cannot be
  // recorded twice.
  const Piece written = *piece_;
  piece_.reset();
  addEvent(RecordedWrite{written.start, output_.size(), textName_, written.byClient,
                         written.inClientPass, written.printed},
           callers());
}

// Nothing follows the last piece to end it, so without this call its text would be in output_ but
// in no event.
void CallRecorder::finish() { endWrite(); }

CallRecorder::Buffer::int_type CallRecorder::Buffer::overflow(int_type character) {
  if (!traits_type::eq_int_type(character, traits_type::eof())) {
    const char written = traits_type::to_char_type(character);
    recorder_.write(std::string_view(&written, 1));
  }
  return traits_type::not_eof(character);
}

std::streamsize CallRecorder::Buffer::xsputn(const char* text, std::streamsize count) {
  recorder_.write(std::string_view(text, static_cast<std::size_t>(count)));
  return count;
}

int CallRecorder::Buffer::sync() {
  recorder_.endWrite();
  return 0;
}

RecordingMenu::RecordingMenu(std::unique_ptr<Menu> component, std::unique_ptr<Readers> readers,
                             CallRecorder& recorder)
    : component_(std::move(component)),
      readers_(std::move(readers)),
      recorder_(recorder),
      index_(recorder.addComponent(*this)) {}

RecordingMenu::~RecordingMenu() = default;

std::unique_ptr<MenuIterator> RecordingMenu::createIterator() {
  // No iterator has taken a step before it is made.
  RecordedCall call(index_, classOf(*component_) + "::createIterator", Method::CreateIterator, 0);
  // Read before beginCall(), which pushes this call and would make it false.
  const bool atTop = recorder_.open_.empty();
  recorder_.beginCall(call.function, beginOf(call));
  std::unique_ptr<MenuIterator> iterator = component_->createIterator();
  call.facts.answer = iterator != nullptr;
  if (iterator && atTop) {
    // Matched by the decrement in passEnded() through atTop; a null iterator is not counted, since
    // no wrapper is made to end its pass.
    ++recorder_.clientPasses_;
  }
  recorder_.endCall(std::move(call));
  if (!iterator) {
    return nullptr;
  }
  return std::make_unique<RecordingIterator>(std::move(iterator), *this, recorder_, atTop);
}
