#include "tests/web/FixtureMenu.h"

#include <memory>
#include <utility>
#include <vector>

#include "web/record/DemoScripts.h"

RunScript withFixtureMenu() {
  RunScript script = scriptOf(Layout::Components);
  script.make = [demo = std::move(script.make)](Watcher& watcher) {
    std::vector<std::unique_ptr<RecordingMenu>> components = demo(watcher);
    components.push_back(watcher.watch(std::make_unique<TastingMenu>()));
    return components;
  };
  return script;
}
