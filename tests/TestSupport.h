#ifndef TESTS_TEST_SUPPORT_H
#define TESTS_TEST_SUPPORT_H

#include <cstddef>
#include <ios>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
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
// (MenuContract/1.StoresACopyOfTheRecord); CTest's test discovery turns the number into the type's
// name (MenuContract.StoresACopyOfTheRecord<CafeMenu>). Named only because a typed suite without
// this argument trips -Wpedantic in clang++.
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

// The items one fresh iterator hands out, followed to the end.
inline std::vector<MenuItem*> itemsInPass(Menu& menu) {
  std::vector<MenuItem*> items;
  const std::unique_ptr<MenuIterator> iterator = menu.createIterator();
  while (iterator->hasNext()) {
    items.push_back(iterator->next());
  }
  return items;
}

// The names an iterator hands out from where it stands to the end of its pass.
inline std::vector<std::string> restOfPass(MenuIterator& iterator) {
  std::vector<std::string> names;
  while (iterator.hasNext()) {
    names.emplace_back(iterator.next()->getName());
  }
  return names;
}

inline std::vector<std::string> namesInPass(Menu& menu) {
  std::vector<std::string> names;
  for (const MenuItem* item : itemsInPass(menu)) {
    names.emplace_back(item->getName());
  }
  return names;
}

inline std::vector<std::string> descriptionsInPass(Menu& menu) {
  std::vector<std::string> descriptions;
  for (const MenuItem* item : itemsInPass(menu)) {
    descriptions.emplace_back(item->getDescription());
  }
  return descriptions;
}

#endif  // TESTS_TEST_SUPPORT_H
