#ifndef WEB_RECORD_RECORDING_RANGE_H
#define WEB_RECORD_RECORDING_RANGE_H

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
    // The same kind of iterator as the one it wraps.
    using iterator_category = ItemRange::Iterator::iterator_category;
    using value_type = ItemRange::Iterator::value_type;
    using difference_type = ItemRange::Iterator::difference_type;
    using pointer = ItemRange::Iterator::pointer;
    using reference = ItemRange::Iterator::reference;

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
