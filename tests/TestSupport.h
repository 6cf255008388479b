#ifndef TESTS_TEST_SUPPORT_H
#define TESTS_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstddef>
#include <ios>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Menu.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"

// Points a standard stream (std::cout, std::cin) at another stream buffer while alive, then back at
// the one it had, its state cleared.
class StreamRedirect {
 public:
  StreamRedirect(std::ios& stream, std::streambuf& buffer)
      : stream_(stream), saved_(stream.rdbuf(&buffer)) {}
  ~StreamRedirect() { stream_.rdbuf(saved_); }
  StreamRedirect(const StreamRedirect&) = delete;
  StreamRedirect& operator=(const StreamRedirect&) = delete;
  StreamRedirect(StreamRedirect&&) = delete;
  StreamRedirect& operator=(StreamRedirect&&) = delete;

 private:
  std::ios& stream_;
  std::streambuf* saved_;
};

// An output stream into a string, to hand to what writes to the stream it is given: it tells what
// was written and how much of it was flushed.
class TestOutput : public std::ostream {
 public:
  TestOutput() : std::ostream(nullptr) { rdbuf(&buffer_); }
  TestOutput(const TestOutput&) = delete;
  TestOutput& operator=(const TestOutput&) = delete;
  TestOutput(TestOutput&&) = delete;
  TestOutput& operator=(TestOutput&&) = delete;
  ~TestOutput() override = default;

  std::string text() const { return buffer_.str(); }

  // What was written after the last flush: empty when the writer flushed its output.
  std::string unflushed() const { return buffer_.str().substr(buffer_.flushedLength()); }

  // What was written since the last call, and forgets it.
  std::string take() {
    std::string written = buffer_.str();
    buffer_.forget();
    return written;
  }

 private:
  // A string buffer that remembers how far its text reached at the last flush.
  class Buffer : public std::stringbuf {
   public:
    std::size_t flushedLength() const { return flushedLength_; }

    void forget() {
      str("");
      flushedLength_ = 0;
    }

   protected:
    int sync() override {
      flushedLength_ = str().size();
      return 0;
    }

   private:
    std::size_t flushedLength_ = 0;
  };

  Buffer buffer_;
};

// A TestOutput that std::cout writes into too while it is alive, in the order of the writes: only
// for what writes to std::cout itself (the forms of print() and printMenu() without a stream, the
// generic Menu's line, runCommand).
class CoutCapture : public TestOutput {
 private:
  StreamRedirect redirect_{std::cout, *rdbuf()};
};

// Names each case of a table by its own label field: the name generator of a parameterised test.
struct ByLabel {
  template <typename ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return info.param.label;
  }
};

// Names each type of a typed suite by its index, as GoogleTest does by default
// (MenuContract/MenuPromises/1.StoresACopyOfTheRecord); CTest's test discovery turns the number
// into the type's name (MenuContract.StoresACopyOfTheRecord<CafeMenu>). Named only because a typed
// suite without this argument trips -Wpedantic in clang++.
struct TypeIndex {
  template <typename Type>
  static std::string GetName(int index) {
    return std::to_string(index);
  }
};

// How a test's failure message shows a dish: its fields, not the bytes of the record (whose padding
// was never written).
inline void PrintTo(const MenuItem& item, std::ostream* os) {
  *os << '{' << item.getName() << ", " << item.getDescription() << ", " << item.getPrice()
      << (item.isVegetarian() ? ", vegetarian}" : "}");
}

inline MenuItem makeItem(std::string_view name, std::string_view description = "",
                         double price = 1.0, bool vegetarian = false) {
  MenuItem item;
  item.setName(name);
  item.setDescription(description);
  item.setPrice(price);
  item.setVegetarian(vegetarian);
  return item;
}

// How a pass that was followed ended.
enum class PassEnd {
  kEnded,   // hasNext() answered false
  kCutOff,  // hasNext() still answered true when the limit of calls was reached
};

// A pass followed from where its iterator stands: the dishes next() handed out, in order, with
// their names as they read when handed out, the number of times it handed out null though
// hasNext() had answered true, and how it ended.
struct FollowedPass {
  std::vector<MenuItem*> items;
  std::vector<std::string> names;
  std::size_t nulls = 0;
  PassEnd end = PassEnd::kEnded;

  // What went wrong with the pass, in a sentence; empty when it ended and handed out no null.
  [[nodiscard]] std::string fault() const {
    std::ostringstream out;
    if (end == PassEnd::kCutOff) {
      out << "the pass did not end: hasNext() still answered true after " << items.size() + nulls
          << " calls of next(), and the pass was cut off there";
    }
    if (nulls != 0) {
      out << (end == PassEnd::kCutOff ? "; " : "") << "next() handed out null " << nulls
          << (nulls == 1 ? " time" : " times") << " after hasNext() answered true";
    }
    return out.str();
  }
};

// Follows iterator until hasNext() answers false, or until it has answered true limit times: a
// hasNext() that never turns false is cut off, and a null that next() hands out is counted, never
// dereferenced.
inline FollowedPass followPass(MenuIterator& iterator, std::size_t limit) {
  FollowedPass pass;
  for (std::size_t call = 0; call < limit; ++call) {
    if (!iterator.hasNext()) {
      return pass;
    }
    if (MenuItem* item = iterator.next()) {
      pass.items.push_back(item);
      pass.names.emplace_back(item->getName());
    } else {
      ++pass.nulls;
    }
  }
  pass.end = iterator.hasNext() ? PassEnd::kCutOff : PassEnd::kEnded;
  return pass;
}

// More calls of next() than any test's pass makes, whose longest hands out some forty thousand
// dishes.
constexpr std::size_t kLongestPass = 1'000'000;

// The rest of iterator's pass, followed to its end. A pass that does not end, or that hands out
// null, fails the test that follows it, and what it handed out is returned.
inline FollowedPass followToTheEnd(MenuIterator& iterator) {
  FollowedPass pass = followPass(iterator, kLongestPass);
  if (const std::string fault = pass.fault(); !fault.empty()) {
    ADD_FAILURE() << fault;
  }
  return pass;
}

// One fresh iterator's pass, followed to its end as followToTheEnd does; empty, failing the test,
// when createIterator() returns null.
inline FollowedPass wholePass(Menu& menu) {
  const std::unique_ptr<MenuIterator> iterator = menu.createIterator();
  if (!iterator) {
    ADD_FAILURE() << "createIterator() returned null";
    return {};
  }
  return followToTheEnd(*iterator);
}

// The items one fresh iterator hands out, followed to the end.
inline std::vector<MenuItem*> itemsInPass(Menu& menu) { return wholePass(menu).items; }

// The names an iterator hands out from where it stands to the end of its pass.
inline std::vector<std::string> restOfPass(MenuIterator& iterator) {
  return followToTheEnd(iterator).names;
}

inline std::vector<std::string> namesInPass(Menu& menu) { return wholePass(menu).names; }

inline std::vector<std::string> descriptionsInPass(Menu& menu) {
  std::vector<std::string> descriptions;
  for (const MenuItem* item : itemsInPass(menu)) {
    descriptions.emplace_back(item->getDescription());
  }
  return descriptions;
}

#endif  // TESTS_TEST_SUPPORT_H
