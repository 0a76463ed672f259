# s390x (64-bit IBM Z, big-endian), run under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(ZETRIX_CROSS_TRIPLET s390x-linux-gnu)
set(ZETRIX_CROSS_MULTIARCH s390x-linux-gnu)
set(ZETRIX_CROSS_QEMU qemu-s390x-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
