// The exercise's judge: the contract suite over the learner's kind, told promise by promise. In
// place of GoogleTest's own printer, one line for each promise that ran, in the order of
// kPromises (the simplest first), saying whether it holds and, when it is broken, the sentence
// its failure begins with; then one line of how many hold and which broken one to read first.
// The exit status is 0 only when every promise that ran holds, and at least one ran. A kind that
// crashes the judge, or whose call does not return, is told too: a line names the promise under
// way, and the exit status is 2.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "tests/ContractPromises.h"

namespace {

// The most seconds one promise may take: each takes milliseconds, so a call that does not return
// (a loop that never ends inside hasNext(), say) is what reaches it. MENU_JUDGE_SECONDS sets
// another, for the judge's own test of it.
unsigned secondsForAPromise() {
  const char* set = std::getenv("MENU_JUDGE_SECONDS");
  const int seconds = set != nullptr ? std::atoi(set) : 0;
  return seconds > 0 ? static_cast<unsigned>(seconds) : 30U;
}

// The lines written when the kind crashes the judge or does not return, made before each test, as
// a signal handler may only write what is ready.
struct Line {
  std::array<char, 512> bytes{};
  std::size_t length = 0;

  void set(const std::string& text) {
    length = std::min(text.size(), bytes.size());
    std::memcpy(bytes.data(), text.data(), length);
  }
};
Line crashLine;
Line hangLine;

void tellCrash(int signal) {
  const Line& line = signal == SIGALRM ? hangLine : crashLine;
  static_cast<void>(write(STDOUT_FILENO, line.bytes.data(), line.length));
  _exit(2);
}

// A promise as it ran on the kind alone and inside a tree of groups: the first line of the first
// failure of each, empty where it held.
struct Outcome {
  bool ranAlone = false;
  bool ranInATree = false;
  std::string brokenAlone;
  std::string brokenInATree;

  [[nodiscard]] bool broken() const { return !brokenAlone.empty() || !brokenInATree.empty(); }
};

class Judge : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo& test) override {
    failure_.clear();
    // The tree's type is GroupAround<...> (tests/GroupAround.h); the kind alone is any other.
    const char* type = test.type_param();
    inATree_ = type != nullptr && std::string_view(type).rfind("GroupAround<", 0) == 0;
    const Promise* promise = promiseOf(test.name());
    const std::string heldTo = " while it was held to \"" +
                               std::string(promise != nullptr ? promise->words : test.name()) +
                               (inATree_ ? "\" (inside a tree of groups)\n" : "\" (alone)\n");
    crashLine.set("the judge stopped: the menu crashed" + heldTo);
    hangLine.set("the judge stopped: a call of the menu had not returned after " +
                 std::to_string(seconds_) + " s" + heldTo);
    alarm(seconds_);
  }

  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (result.failed() && failure_.empty()) {
      const std::string_view message = result.message();
      failure_ = std::string(message.substr(0, message.find('\n')));
      if (failure_.empty()) {
        failure_ = "it failed";
      }
    }
  }

  void OnTestEnd(const testing::TestInfo& test) override {
    alarm(0);
    Outcome& outcome = outcomes_[test.name()];
    std::string sentence = failure_;
    if (!sentence.empty()) {
      // A failure that is not one of the suite's sentences (an exception the kind threw, say)
      // still begins with the promise's words.
      const Promise* promise = promiseOf(test.name());
      const std::string words(promise != nullptr ? promise->words : test.name());
      if (sentence.rfind(words + ": ", 0) != 0) {
        sentence = words + ": " + sentence;
      }
    }
    (inATree_ ? outcome.ranInATree : outcome.ranAlone) = true;
    (inATree_ ? outcome.brokenInATree : outcome.brokenAlone) = sentence;
  }

  void OnTestProgramEnd(const testing::UnitTest& /*unit*/) override {
    std::size_t held = 0;
    std::size_t ran = 0;
    std::string readFirst;
    const auto tell = [&](std::string_view words, const Outcome& outcome) {
      ++ran;
      if (!outcome.broken()) {
        ++held;
        std::cout << "holds:  " << words << '\n';
        return;
      }
      if (readFirst.empty()) {
        readFirst = words;
      }
      std::cout << "broken: ";
      if (outcome.brokenAlone.empty()) {
        std::cout << outcome.brokenInATree << " (inside a tree of groups)\n";
      } else if (outcome.brokenInATree.empty() && outcome.ranInATree) {
        std::cout << outcome.brokenAlone << " (alone; inside a tree of groups it holds)\n";
      } else {
        std::cout << outcome.brokenAlone << '\n';
      }
    };
    for (const Promise& promise : kPromises) {
      if (const auto found = outcomes_.find(std::string(promise.test)); found != outcomes_.end()) {
        tell(promise.words, found->second);
        outcomes_.erase(found);
      }
    }
    for (const auto& [test, outcome] : outcomes_) {
      tell(test, outcome);
    }
    if (ran == 0) {
      // A filter that matches no promise's test judges nothing, which must not read as a pass.
      std::cout << "no promise ran: --gtest_filter matched none of the promises' tests, whose "
                   "names exercise/README.md lists"
                << std::endl;
      anyBroken_ = true;
      return;
    }
    std::cout << held << " of " << ran << (ran == 1 ? " promise holds" : " promises hold");
    if (!readFirst.empty()) {
      std::cout << "; read first: " << readFirst;
    }
    std::cout << std::endl;
    anyBroken_ = held != ran;
  }

  [[nodiscard]] bool anyBroken() const { return anyBroken_; }

 private:
  std::map<std::string, Outcome> outcomes_;
  std::string failure_;
  unsigned seconds_ = secondsForAPromise();
  bool inATree_ = false;
  bool anyBroken_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  const std::unique_ptr<testing::TestEventListener> printer(
      listeners.Release(listeners.default_result_printer()));
  auto judge = std::make_unique<Judge>();
  const Judge& verdict = *judge;
  // The listeners own what is appended to them.
  listeners.Append(judge.release());
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM}) {
    static_cast<void>(std::signal(signal, tellCrash));
  }
  const int status = RUN_ALL_TESTS();
  return status != 0 || verdict.anyBroken() ? 1 : 0;
}
