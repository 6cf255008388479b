#ifndef WEB_PAGE_PAGE_SCRIPT_H
#define WEB_PAGE_PAGE_SCRIPT_H

#include <functional>
#include <memory>

#include "model/Menu.h"
#include "web/record/DemoScripts.h"

// The script the page's components layout runs. Which one is chosen when a page is linked: the
// page links the demo's own (DemoComponents.cpp), the page built with the exercise the demo's with
// the learner's menu after them (ExerciseComponents.cpp), and the tests' page the demo's with a
// menu of their own after them.
const RunScript& pageComponents();

// The run of the demo's components with one more after them, made by make each time the run is
// made: a kind the page has no row for, drawn as the dishes its iterator hands out.
RunScript withComponentAfter(std::function<std::unique_ptr<Menu>()> make);

#endif  // WEB_PAGE_PAGE_SCRIPT_H
