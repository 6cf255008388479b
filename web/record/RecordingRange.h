#ifndef WEB_RECORD_RECORDING_RANGE_H
#define WEB_RECORD_RECORDING_RANGE_H

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

#include "model/ItemRange.h"
#include "model/MenuItem.h"
#include "web/record/CallRecorder.h"

// The range adapter as a client uses it, with each call of its begin() and of its iterator's
// operator++ noted as a frame, so that the hasNext() and next() they make are recorded with the
// member that made them above. operator* and operator!= call nothing of the component's, and
// pass straight through.
class RecordingRange {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = MenuItem;
    using difference_type = std::ptrdiff_t;
    using pointer = MenuItem*;
    using reference = MenuItem&;

    Iterator() = default;

    reference operator*() const { return *inner_; }
    pointer operator->() const { return inner_.operator->(); }
    Iterator& operator++();
    Iterator operator++(int);

    friend bool operator==(const Iterator& left, const Iterator& right) {
      return left.inner_ == right.inner_;
    }
    friend bool operator!=(const Iterator& left, const Iterator& right) { return !(left == right); }

   private:
    friend class RecordingRange;

    Iterator(ItemRange::Iterator inner, const RecordingRange& range)
        : inner_(std::move(inner)), range_(&range) {}

    ItemRange::Iterator inner_;
    const RecordingRange* range_ = nullptr;
  };

  // client names the client's function and the call on its line that advances the range (the
  // algorithm it hands the range to); the recorder must outlive the range and its iterators.
  RecordingRange(ItemRange range, CallRecorder& recorder, Frame client)
      : range_(range), recorder_(&recorder), client_(std::move(client)) {}

  Iterator begin() const;
  // NOLINTNEXTLINE(readability-convert-member-functions-to-static): a range's end is its own.
  Iterator end() const { return {}; }

 private:
  ItemRange range_;
  CallRecorder* recorder_;
  Frame client_;
};

#endif  // WEB_RECORD_RECORDING_RANGE_H
