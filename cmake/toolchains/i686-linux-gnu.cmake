# i386 (32-bit x86, x87 long double), run under qemu-i386. Debian's compiler
# is named i686-linux-gnu; multiarch calls the architecture i386-linux-gnu.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZETRIX_CROSS_TRIPLET i686-linux-gnu)
set(ZETRIX_CROSS_MULTIARCH i386-linux-gnu)
set(ZETRIX_CROSS_QEMU qemu-i386-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
