/*
 * Makes the scripts a recorded run follows, pairing for each a maker of watched menus with a
 * function that runs the demo over them. The makers pass what they build through the Watcher, so
 * the run works on wrapped components. scriptOf picks the script for a layout, and nameOf is the
 * one place that spells the layouts' names.
 */
#include "web/record/DemoScripts.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/DemoMenus.h"
#include "app/DemoRun.h"
#include "app/DemoText.h"
#include "app/DemoTree.h"
#include "app/Waiter.h"

namespace {

// The texts the runs write around the listing, by the names they have in the code.
std::vector<NamedText> demoTexts() {
  // Only the header is marked as the client's: RunRecord::entry gives the others to the runner
  // when they are written outside a pass and outside any recorded call.
  return {{"kBanner", DemoText::kBanner},
          {"kRequest", DemoText::kRequest},
          {"kThanks", DemoText::kThanks},
          {"kPrompt", DemoText::kPrompt},
          {"kTreeBanner", DemoText::kTreeBanner},
          {"kTreeRequest", DemoText::kTreeRequest},
          {"kVegetarianCount", DemoText::kVegetarianCount},
          {"kMenuHeader", Waiter::kMenuHeader, true}};
}

std::vector<std::unique_ptr<RecordingMenu>> demoComponents(Watcher& watcher) {
  std::vector<std::unique_ptr<RecordingMenu>> components;
  makeDemoComponents(
      [&](auto component) { components.push_back(watcher.watch(std::move(component))); });
  return components;
}

std::vector<std::unique_ptr<RecordingMenu>> demoTree(Watcher& watcher) {
  std::vector<std::unique_ptr<RecordingMenu>> tree;
  // The inner watch calls run first, so the parts are wrapped before the group returned at the
  // end, which comes last among the recorder's components.
  tree.push_back(watcher.watch(
      makeDemoTree([&](auto component) { return watcher.watch(std::move(component)); })));
  return tree;
}

}  // namespace

std::string_view nameOf(Layout layout) {
  switch (layout) {
    case Layout::Tree:
      return "tree";
    case Layout::Custom:
      return "custom";
    case Layout::Components:
      break;
  }
  return "components";
}

// Matching is exact, so "Tree" finds nothing. A new layout has to join this list as well as
// nameOf's switch.
std::optional<Layout> layoutNamed(std::string_view name) {
  for (const Layout layout : {Layout::Components, Layout::Tree, Layout::Custom}) {
    if (nameOf(layout) == name) {
      return layout;
    }
  }
  return std::nullopt;
}

const RunScript& scriptOf(Layout layout) {
  static const RunScript components{
      demoComponents,
      [](std::ostream& out, Watcher& /*watcher*/, const std::vector<Menu*>& listed) {
        writeDemo(out, listed);
      },
      demoTexts(), "writeDemo", "Waiter::printMenu"};
  // The tree's last line counts its dishes through the range adapter, which countVegetarian hands
  // to std::count_if.
  static const RunScript tree{
      demoTree,
      [](std::ostream& out, Watcher& watcher, const std::vector<Menu*>& listed) {
        writeTreeDemo(out, *listed.front(), [&](Menu& tree) {
          return watcher.watchRange(tree, {"countVegetarian", "count_if"});
        });
      },
      demoTexts(), "writeTreeDemo", "Waiter::printMenu"};
  return layout == Layout::Tree ? tree : components;
}
