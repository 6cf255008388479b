/*
 * Runs the wrapped range's begin() and ++ between enterFrame and leaveFrame, so calls made inside
 * carry that member and its client.
 */
#include "web/record/RecordingRange.h"

#include "web/record/ClassName.h"

RecordingRange::Iterator RecordingRange::begin() const {
  // The client's own line calls begin(); the algorithm it calls makes every ++.
  recorder_->enterFrame(classOf(range_) + "::begin", {client_.function, "begin"});
  Iterator first(range_.begin(), *this);
  recorder_->leaveFrame();
  return first;
}

RecordingRange::Iterator& RecordingRange::Iterator::operator++() {
  // Needs the RecordingRange still alive; end()'s iterator has a null range_ and must not be
  // advanced.
  range_->recorder_->enterFrame(classOf(inner_) + "::operator++", range_->client_);
  ++inner_;
  range_->recorder_->leaveFrame();
  return *this;
}

RecordingRange::Iterator RecordingRange::Iterator::operator++(int) {
  Iterator before = *this;
  // The prefix form enters the frame, so none is opened here.
  ++*this;
  return before;
}
