#ifndef TESTS_SMALL_STACK_H
#define TESTS_SMALL_STACK_H

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <functional>

constexpr std::size_t kSmallStackBytes = 256 * 1024;

// Runs work on a thread whose stack holds stackBytes: recursing once per level of a deep tree, or
// once per item of a long list, would overflow it, where the main thread's larger stack might hide
// the recursion.
inline void onSmallStack(const std::function<void()>& work,
                         std::size_t stackBytes = kSmallStackBytes) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackBytes), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* argument) -> void* {
                  (*static_cast<const std::function<void()>*>(argument))();
                  return nullptr;
                },
                const_cast<std::function<void()>*>(&work)),
            0);
  EXPECT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attributes);
}

#endif  // TESTS_SMALL_STACK_H
