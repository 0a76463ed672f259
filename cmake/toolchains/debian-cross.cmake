# Shared by the toolchain files beside it: Debian's cross compiler for
# ZETRIX_CROSS_TRIPLET, the target's libraries from Debian multiarch
# (scripts/install-deps.sh --cross <architecture>), and qemu-user to run what
# is built, so that ctest runs the tests under emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${ZETRIX_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ZETRIX_CROSS_TRIPLET}-g++)

# The target's libraries, headers and CMake packages are where multiarch puts
# them (/usr/lib/<multiarch>, /usr/include/<multiarch>) or, converted by
# dpkg-cross, beside the cross C library in /usr/<triplet>; programs run at
# build time (moc, uic, rcc) are the host's.
set(CMAKE_LIBRARY_ARCHITECTURE ${ZETRIX_CROSS_MULTIARCH})
set(CMAKE_FIND_ROOT_PATH /usr/${ZETRIX_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# pkg-config (MPFR and GMP) reads the target's .pc files from the same two
# places, never the host's; dpkg-cross rewrites a converted file's prefix to
# /usr/<triplet>.
set(ENV{PKG_CONFIG_LIBDIR}
  /usr/lib/${ZETRIX_CROSS_MULTIARCH}/pkgconfig:/usr/${ZETRIX_CROSS_TRIPLET}/lib/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Qt's build tools and their CMake packages come from the host's Qt.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)

# binfmt_misc may be missing, so the emulator is named. With the target's
# C library from multiarch (libc6:<architecture>) its loader is at the path
# the programs name and finds the multiarch libraries; qemu is given the
# cross C library's root only without it, since that root's loader would run
# with the multiarch C library, which may be of another release.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${ZETRIX_CROSS_QEMU})
if(NOT EXISTS /lib/${ZETRIX_CROSS_MULTIARCH}/libc.so.6)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -L /usr/${ZETRIX_CROSS_TRIPLET})
endif()
