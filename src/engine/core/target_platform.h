#pragma once
// The one switch between the desktop build and the phone build (Android, armeabi-v7a). CMake
// defines MUDHAUL_ANDROID=1 when it builds with the NDK (see docs/android.md). Code tests
// kAndroidBuild with a plain `if`, never with #if, so both builds compile both paths and
// neither rots unseen.

#ifndef MUDHAUL_ANDROID
#define MUDHAUL_ANDROID 0
#endif

namespace engine {

inline constexpr bool kAndroidBuild = MUDHAUL_ANDROID != 0;

}  // namespace engine
