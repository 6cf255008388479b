# The exercise's judge, the contract suite over one kind named FoodTruckMenu: add_menu_judge(TARGET
# HEADER SOURCE) builds TARGET from the kind's HEADER (its path from the repository root, as the
# suite includes it) and SOURCE (from the root too), with the judge's own main, which is compiled
# once for every judge. The exercise builds one over the learner's files, the tests one over each
# answer of their own.
add_library(menu-judge-main OBJECT ${CMAKE_CURRENT_LIST_DIR}/JudgeMain.cpp)
target_include_directories(menu-judge-main PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_features(menu-judge-main PRIVATE cxx_std_17)
target_link_libraries(menu-judge-main PRIVATE menu-warnings GTest::gtest)
set(menu_judge_suite ${CMAKE_CURRENT_LIST_DIR}/ExerciseContract.cpp)
function(add_menu_judge target header source)
  add_executable(${target} ${menu_judge_suite} ${PROJECT_SOURCE_DIR}/${source})
  target_compile_definitions(${target} PRIVATE MENU_EXERCISE_HEADER="${header}")
  target_link_libraries(${target} PRIVATE menu-judge-main menu-model menu-warnings GTest::gtest)
endfunction()
