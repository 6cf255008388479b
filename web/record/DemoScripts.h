#ifndef WEB_RECORD_DEMO_SCRIPTS_H
#define WEB_RECORD_DEMO_SCRIPTS_H

#include <optional>
#include <string_view>

#include "web/record/RunRecord.h"

// What the Waiter is given: the demo's components, the demo's tree of MenuGroups as one, or a list
// of the learner's own (web/page/CustomList.h).
enum class Layout { Components, Tree, Custom };

// A layout's name, as the page and its address call it ("components", "tree", "custom"), and the
// layout a name calls; empty for a name no layout has.
std::string_view nameOf(Layout layout);
std::optional<Layout> layoutNamed(std::string_view name);

// The run of a layout: writeDemo or writeTreeDemo over the demo's contents, each component wrapped
// as it is made (web/record/CallRecorder.h). Custom gives writeDemo's run too: a list of one's own
// is run by a script made from its list (web/page/CustomList.h), which starts from that one.
const RunScript& scriptOf(Layout layout);

#endif  // WEB_RECORD_DEMO_SCRIPTS_H
