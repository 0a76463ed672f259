# arm64 (64-bit ARM), run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ZETRIX_CROSS_TRIPLET aarch64-linux-gnu)
set(ZETRIX_CROSS_MULTIARCH aarch64-linux-gnu)
set(ZETRIX_CROSS_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
