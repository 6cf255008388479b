// What each menu's storage costs: one listing pass per menu against its number of items, through
// the MenuIterator interface and through the range-for adapter, the same items walked as a
// std::vector and a std::list for reference, printing one item's line, and filling an empty menu.
// Only the shape of each curve carries over from one machine to another, not the times themselves.
#include <benchmark/benchmark.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <ios>
#include <list>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <type_traits>
#include <vector>

#include "menus/MenuKinds.h"
#include "model/ItemRange.h"
#include "model/MenuItem.h"
#include "model/MenuIterator.h"

namespace {

// The pancake house has no limit; it is measured up to this many items.
constexpr std::int64_t kMostListItems = 1024;
// The pancake house's complexity is fitted up to here. Each node with its item copy spans 256
// bytes, so on a 32 KiB, 8-way L1 cache (64 sets of 64-byte lines) the nodes share 16 sets, 128
// lines: from 256 items on, every step of a walk misses the cache and the times grow faster than
// the steps.
constexpr std::int64_t kMostFittedListItems = 128;

// Item number `number` of a set of distinct items. Their names differ in the sixth character, so
// each takes a place of its own in the diner.
MenuItem itemNumber(int number) {
  MenuItem item;
  item.setName("Dish " + std::to_string(number));
  item.setDescription("A dish made for measuring");
  item.setPrice(1.0 + number);
  return item;
}

// Adds items 0 to count - 1; false when the menu refused one.
template <typename MenuType>
bool fill(MenuType& menu, int count) {
  for (int i = 0; i < count; ++i) {
    if (!menu.addItem(itemNumber(i))) {
      return false;
    }
  }
  return true;
}

// 1, 2, 4, 8, 12, 16 and 20 items, up to the capacity of a table menu, and the capacity itself.
void tableSizes(benchmark::internal::Benchmark* benchmark, std::int64_t capacity) {
  for (const std::int64_t count : {1, 2, 4, 8, 12, 16, 20}) {
    if (count < capacity) {
      benchmark->Arg(count);
    }
  }
  benchmark->Arg(capacity);
}

// A new menu holding state.range(0) items; null, and the benchmark marked as failed, when the menu
// refused one.
template <typename MenuType>
std::unique_ptr<MenuType> filledMenu(benchmark::State& state) {
  auto menu = std::make_unique<MenuType>();
  if (!fill(*menu, static_cast<int>(state.range(0)))) {
    state.SkipWithError("the menu refused an item");
    return nullptr;
  }
  return menu;
}

// One listing pass as the Waiter makes it, without the printing: a new iterator, then hasNext and
// next to the end.
template <typename MenuType>
void Pass(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const std::unique_ptr<MenuType> menu = filledMenu<MenuType>(state);
  if (!menu) {
    return;
  }
  for ([[maybe_unused]] auto pass : state) {
    const std::unique_ptr<MenuIterator> iterator = menu->createIterator();
    while (iterator->hasNext()) {
      benchmark::DoNotOptimize(iterator->next());
    }
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}

// The same pass through the C++ adapter: a range-for over itemsOf(menu), which wraps the very
// iterator that Pass uses. The difference to Pass is what the adapter costs.
template <typename MenuType>
void RangePass(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const std::unique_ptr<MenuType> menu = filledMenu<MenuType>(state);
  if (!menu) {
    return;
  }
  for ([[maybe_unused]] auto pass : state) {
    for (MenuItem& item : itemsOf(*menu)) {
      benchmark::DoNotOptimize(&item);
    }
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}

// The same items in a standard container, walked with a range-for: what a pass costs without the
// Menu interface and without walking a list from its head at every step.
template <typename Container>
void Walk(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::vector<MenuItem> made;
  made.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    made.push_back(itemNumber(i));
  }
  Container items(made.begin(), made.end());
  for ([[maybe_unused]] auto pass : state) {
    for (MenuItem& item : items) {
      benchmark::DoNotOptimize(&item);
    }
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}

// A stream buffer that takes whatever is written and keeps none of it.
class Discard : public std::streambuf {
 protected:
  int_type overflow(int_type character) override { return traits_type::not_eof(character); }
  std::streamsize xsputn(const char_type* /*text*/, std::streamsize count) override {
    return count;
  }
};

// Printing one item's line, as the Waiter does for every item of a pass, to a stream whose buffer
// discards it: putting the line together, formatting the price, one write and one flush, without
// the cost of a device. The item is the demo's first dish, with the vegetarian mark.
void Print(benchmark::State& state) {
  constexpr double kPrice = 3.95;
  MenuItem item;
  item.setName("Stack-O-3");
  item.setDescription("Stack of 3 Buttermilk pancakes with syrup");
  item.setPrice(kPrice);
  item.setVegetarian(true);
  Discard discard;
  std::ostream out(&discard);
  for ([[maybe_unused]] auto line : state) {
    item.print(out);
  }
  state.SetItemsProcessed(state.iterations());
}

// Filling an empty menu with n items. Each menu is made empty and freed again, since it stays where
// it was made (StaysInPlace): the run with n = 0 measures that alone, which a table menu's default
// places make most of.
template <typename MenuType>
void Fill(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  for ([[maybe_unused]] auto pass : state) {
    MenuType menu;
    if (!fill(menu, count)) {
      state.SkipWithError("the menu refused an item");
      return;
    }
    benchmark::DoNotOptimize(&menu);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(Print);
BENCHMARK_TEMPLATE(Walk, std::vector<MenuItem>)
    ->RangeMultiplier(2)
    ->Range(1, kMostListItems)
    ->Complexity();
BENCHMARK_TEMPLATE(Walk, std::list<MenuItem>)
    ->RangeMultiplier(2)
    ->Range(1, kMostListItems)
    ->Complexity();

// A pass, a pass through the adapter, and a fill, for each kind of menu (menus/MenuKinds.h): a
// table menu at each size up to its capacity, a list with no bound up to kMostListItems, its
// complexity fitted up to kMostFittedListItems.
template <typename MenuType>
void registerKind() {
  const std::string name = "<" + std::string(MenuType().className()) + ">";
  constexpr auto capacity = static_cast<std::int64_t>(capacityOf<MenuType>());
  if constexpr (capacity == 0) {
    benchmark::RegisterBenchmark(("Pass" + name).c_str(), Pass<MenuType>)
        ->RangeMultiplier(2)
        ->Range(1, kMostFittedListItems)
        ->Complexity();
    benchmark::RegisterBenchmark(("Pass" + name).c_str(), Pass<MenuType>)
        ->RangeMultiplier(2)
        ->Range(2 * kMostFittedListItems, kMostListItems);
    benchmark::RegisterBenchmark(("RangePass" + name).c_str(), RangePass<MenuType>)
        ->RangeMultiplier(2)
        ->Range(1, kMostFittedListItems)
        ->Complexity();
    benchmark::RegisterBenchmark(("Fill" + name).c_str(), Fill<MenuType>)
        ->Arg(0)
        ->RangeMultiplier(2)
        ->Range(1, kMostListItems);
  } else {
    const auto sizes = [](benchmark::internal::Benchmark* run) { tableSizes(run, capacity); };
    benchmark::RegisterBenchmark(("Pass" + name).c_str(), Pass<MenuType>)->Apply(sizes);
    benchmark::RegisterBenchmark(("RangePass" + name).c_str(), RangePass<MenuType>)->Apply(sizes);
    benchmark::RegisterBenchmark(("Fill" + name).c_str(), Fill<MenuType>)->Arg(0)->Apply(sizes);
  }
}

// The processor's model, as Linux names it, for the report's context.
std::string processor() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos) {
      return line.substr(line.find(':') + 2);
    }
  }
  return "unknown";
}

// How many processors this run may use: fewer than the machine has when it is pinned (taskset).
std::string usableProcessors() {
#if defined(__linux__)
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    return std::to_string(CPU_COUNT(&allowed));
  }
#endif
  return "unknown";
}

// The compiler that built this, for the report's context.
const char* compiler() {
#if defined(__clang__)
  return "clang++ " __clang_version__;
#elif defined(__GNUC__)
  return "g++ " __VERSION__;
#else
  return "unknown";
#endif
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::AddCustomContext("compiler", compiler());
  benchmark::AddCustomContext("processor", processor());
  benchmark::AddCustomContext("usable_processors", usableProcessors());
  forEachKind(MenuKinds{},
              [](auto* kind) { registerKind<std::remove_pointer_t<decltype(kind)>>(); });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
