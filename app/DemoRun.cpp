/*
 * Writes one Waiter listing between fixed texts, and flushes last so that the prompt is passed on
 * before a caller waits.
 */
#include "app/DemoRun.h"

#include <ostream>

#include "app/DemoText.h"
#include "app/Waiter.h"

void writeDemo(std::ostream& out, const std::vector<Menu*>& components) {
  out << DemoText::kBanner;
  const Waiter waiter(components);
  out << waiter.getName() << DemoText::kRequest << std::endl << std::endl;
  waiter.printMenu(out);
  out << DemoText::kThanks << waiter.getName() << std::endl << std::endl;
  out << DemoText::kPrompt << std::flush;
}
