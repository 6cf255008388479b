// The contract suite over the exercise's one kind, FoodTruckMenu, alone and inside a tree of
// groups. MENU_EXERCISE_HEADER names the header that declares it: the learner's,
// exercise/FoodTruckMenu.h, or an answer's among the judge's own tests.
#include MENU_EXERCISE_HEADER

#include "menus/MenuKinds.h"
#include "tests/MenuContract.h"
#include "tests/TestSupport.h"

INSTANTIATE_TYPED_TEST_SUITE_P(FoodTruck, MenuPromises,
                               AloneAndInATree<KindList<FoodTruckMenu>>::Types, TypeIndex);
