#ifndef WEB_PAGE_PAGE_SCRIPT_H
#define WEB_PAGE_PAGE_SCRIPT_H

#include "web/record/DemoScripts.h"

// The script the page's components layout runs. Which one is chosen when a page is linked: the
// page links the demo's own (DemoComponents.cpp), and the tests' page the demo's with a menu of
// their own after it.
const RunScript& pageComponents();

#endif  // WEB_PAGE_PAGE_SCRIPT_H
