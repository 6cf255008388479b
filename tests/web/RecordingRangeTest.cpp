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
  const std::size_t before = recorder.events().size();

  const RecordingRange range = watcher.watchRange(*cafe, {"client", "algorithm"});
  std::vector<std::string> handedOut;
  // The postfix form as well: it advances the range as the prefix one does.
  for (RecordingRange::Iterator dish = range.begin(); dish != range.end(); dish++) {
    handedOut.emplace_back(dish->getName());
  }
  EXPECT_EQ(handedOut, expected);

  std::vector<std::string> calls;
  for (std::size_t index = before; index < recorder.events().size(); ++index) {
    const RecordedEvent& event = recorder.events()[index];
    ASSERT_EQ(event.callers.size(), 1U) << event.function;
    ASSERT_TRUE(event.client) << event.function;
    calls.push_back(event.client->function + ":" + event.client->calls + " " + event.callers[0] +
                    " > " + event.function);
  }
  ASSERT_GE(calls.size(), 3U);
  EXPECT_EQ(calls[0], "client:begin ItemRange::begin > CafeMenu::createIterator");
  EXPECT_EQ(calls[1], "client:begin ItemRange::begin > CafeMenuIterator::hasNext");
  EXPECT_EQ(calls[2], "client:begin ItemRange::begin > CafeMenuIterator::next");
  const std::vector<std::string> afterBegin(calls.begin() + 3, calls.end());
  EXPECT_THAT(afterBegin,
              Each(::testing::StartsWith("client:algorithm ItemRange::Iterator::operator++ > ")));
  EXPECT_EQ(afterBegin.back(),
            "client:algorithm ItemRange::Iterator::operator++ > CafeMenuIterator::hasNext")
      << "the pass ends at a hasNext() that answers false";
}

}  // namespace
