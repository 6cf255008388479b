#ifndef WEB_RECORD_STANDARD_OUTPUT_TO_H
#define WEB_RECORD_STANDARD_OUTPUT_TO_H

#include <iostream>
#include <streambuf>

// Sends what is written to std::cout to another stream's buffer while it lasts, so that what a
// component writes to standard output itself (a plain Menu does, as it makes no iterator) lands
// among the run's own output, where it was written.
class StandardOutputTo {
 public:
  explicit StandardOutputTo(std::ostream& out) : saved_(std::cout.rdbuf(out.rdbuf())) {}
  StandardOutputTo(const StandardOutputTo&) = delete;
  StandardOutputTo& operator=(const StandardOutputTo&) = delete;
  StandardOutputTo(StandardOutputTo&&) = delete;
  StandardOutputTo& operator=(StandardOutputTo&&) = delete;
  ~StandardOutputTo() { std::cout.rdbuf(saved_); }

 private:
  std::streambuf* saved_;
};

#endif  // WEB_RECORD_STANDARD_OUTPUT_TO_H
