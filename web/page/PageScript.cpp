/*
 * Wraps the demo's make step, so each time a run is made its menus come first, followed by a newly
 * made, watched one.
 */
#include "web/page/PageScript.h"

#include <utility>
#include <vector>

RunScript withComponentAfter(std::function<std::unique_ptr<Menu>()> make) {
  RunScript script = scriptOf(Layout::Components);
  script.make = [demo = std::move(script.make), make = std::move(make)](Watcher& watcher) {
    std::vector<std::unique_ptr<RecordingMenu>> components = demo(watcher);
    components.push_back(watcher.watch(make()));
    return components;
  };
  return script;
}
