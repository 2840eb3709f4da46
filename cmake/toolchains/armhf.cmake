# Cross-builds for 32-bit ARM (Debian armhf: ARMv7, hard float) with Debian's cross compilers and
# the :armhf development packages. Test programs run under qemu user mode, so ctest and the test
# discovery work unchanged on an x86_64 host:
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/armhf.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(MUDHAUL_TARGET_TRIPLE arm-linux-gnueabihf)

if(DEFINED ENV{CXX_ARMHF})
  set(CMAKE_CXX_COMPILER $ENV{CXX_ARMHF})
else()
  set(CMAKE_CXX_COMPILER ${MUDHAUL_TARGET_TRIPLE}-g++)
endif()
set(CMAKE_C_COMPILER ${MUDHAUL_TARGET_TRIPLE}-gcc)

# Headers and libraries of the target come from the multiarch folders only.
set(CMAKE_LIBRARY_ARCHITECTURE ${MUDHAUL_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${MUDHAUL_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${MUDHAUL_TARGET_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# qemu runs the target's programs (tests, test discovery); no binfmt registration is needed. The
# programs load the C library of the :armhf packages (in /lib/arm-linux-gnueabihf), so their
# loader must be that package's /lib/ld-linux-armhf.so.3: the cross root's loader comes from an
# older build of the same C library, and the mix crashes every forked child. The cross root is
# the fallback when no :armhf C library is installed.
find_program(MUDHAUL_QEMU_ARM NAMES qemu-arm-static qemu-arm REQUIRED)
if(EXISTS /lib/ld-linux-armhf.so.3 AND EXISTS /lib/${MUDHAUL_TARGET_TRIPLE}/libc.so.6)
  set(MUDHAUL_QEMU_ROOT /)
else()
  set(MUDHAUL_QEMU_ROOT /usr/${MUDHAUL_TARGET_TRIPLE})
endif()
# Mesa's llvmpipe compiles its shaders to ARM code that qemu runs wrongly (blank pictures); its
# plain software rasteriser draws them right, slower.
find_program(MUDHAUL_ENV NAMES env REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MUDHAUL_ENV};GALLIUM_DRIVER=softpipe;${MUDHAUL_QEMU_ARM};-L;${MUDHAUL_QEMU_ROOT})
