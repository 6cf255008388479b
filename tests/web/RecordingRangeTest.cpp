/*
 * Compares a RecordingRange over a watched cafe menu with plain itemsOf, by the dishes handed out
 * and the calls noted. One Watcher feeds one CallRecorder, so both passes land in the same event
 * list and are told apart by position. A call made through the range also carries the client given
 * to watchRange.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DemoMenus.h"
#include "model/ItemRange.h"
#include "model/MenuItem.h"
#include "web/record/CallRecorder.h"
#include "web/record/RecordingRange.h"
#include "web/record/RunRecord.h"

namespace {

using ::testing::Each;

TEST(RecordingRange, HandsOutWhatItemsOfDoesAndNotesWhichMemberAsked) {
  CallRecorder recorder([](std::size_t /*events*/) {}, {});
  Watcher watcher(recorder);
  const std::unique_ptr<RecordingMenu> cafe = watcher.watch(makeCafeMenu());
  std::vector<std::string> expected;
  for (const MenuItem& dish : itemsOf(*cafe)) {
    expected.emplace_back(dish.getName());
  }
  // The plain pass over the watched menu was recorded too; the check below starts at the first
  // event after it.
  const std::size_t first = recorder.events().size();

  const RecordingRange range = watcher.watchRange(*cafe, {"client", "algorithm"});
  std::vector<std::string> handedOut;
  for (const MenuItem& dish : range) {
    handedOut.emplace_back(dish.getName());
  }
  EXPECT_EQ(handedOut, expected);

  std::vector<std::string> calls;
  for (std::size_t index = first; index < recorder.events().size(); ++index) {
    const RecordedEvent& event = recorder.events()[index];
    const RecordedCall& call = *event.call();
    ASSERT_EQ(event.callers.size(), 1U) << call.function;
    ASSERT_TRUE(call.client) << call.function;
    calls.push_back(call.client->function + ":" + call.client->calls + " " + event.callers[0] +
                    " > " + call.function);
  }
  // Stops the test before calls[2] or the back() of an empty afterBegin is read: three calls
  // belong to begin(), so a fourth must follow.
  ASSERT_GE(calls.size(), 4U);
  // begin() makes the iterator and fetches the first dish, hence three calls under the client's
  // begin rather than algorithm.
  EXPECT_EQ(calls[0], "client:begin ItemRange::begin > CafeMenu::createIterator");
  EXPECT_EQ(calls[1], "client:begin ItemRange::begin > CafeMenuIterator::hasNext");
  EXPECT_EQ(calls[2], "client:begin ItemRange::begin > CafeMenuIterator::next");
  const std::vector<std::string> afterBegin(calls.begin() + 3, calls.end());
  EXPECT_THAT(afterBegin,
              Each(::testing::StartsWith("client:algorithm ItemRange::Iterator::operator++ > ")));
  EXPECT_EQ(afterBegin.back(),
            "client:algorithm ItemRange::Iterator::operator++ > CafeMenuIterator::hasNext")
      << "the pass ends at a hasNext() that answers false";

  const std::unique_ptr<MenuIterator> direct = cafe->createIterator();
  EXPECT_FALSE(recorder.events().back().call()->client)
      << "a call made outside the range has no client";
}

TEST(RecordingRange, PostfixIncrementGivesTheIteratorBefore) {
  CallRecorder recorder([](std::size_t /*events*/) {}, {});
  Watcher watcher(recorder);
  const std::unique_ptr<RecordingMenu> cafe = watcher.watch(makeCafeMenu());
  const RecordingRange range = watcher.watchRange(*cafe, {"client", "algorithm"});
  RecordingRange::Iterator dish = range.begin();
  // begin() already stands at the first dish; the copy keeps it while dish moves to the second.
  const RecordingRange::Iterator before = dish++;
  EXPECT_STREQ(before->getName(), "Double Burger Basket");
  EXPECT_STREQ(dish->getName(), "Chicken Finger Basket");
  // One caller alone: the postfix form adds no frame of its own above the recorded call.
  EXPECT_EQ(recorder.events().back().callers,
            std::vector<std::string>{"ItemRange::Iterator::operator++"});
}

}  // namespace
