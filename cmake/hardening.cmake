# The hardening Debian gives the packages it ships, on every build but the sanitizers'
# (their run-times take the place of these checks, and want their own code first): the
# program reads registers, colour and help files that may come from someone else.
#  - position-independent, so the loader can place it anywhere (PIE);
#  - a canary on each function with an array or an address taken of a local;
#  - the C library's checked copies where a buffer's size is known (_FORTIFY_SOURCE, which
#    needs the optimiser: 3, sizes known only at run time too, where the compiler has it);
#  - the relocated tables read-only before main, every symbol bound at start (full RELRO);
#  - probes on each page of a large stack frame (stack clash);
#  - landing pads for indirect branches and a shadow stack where the CPU has them.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

if(MARVO_SANITIZE)
  return()
endif()

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_library(marvo_hardening INTERFACE)
target_compile_options(marvo_hardening INTERFACE -fstack-protector-strong)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "marvo_has${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag})
    target_compile_options(marvo_hardening INTERFACE ${flag})
  endif()
endforeach()

set(CMAKE_REQUIRED_FLAGS "-O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3")
check_cxx_source_compiles([[
  #include <cstring>
  #if !defined(__has_builtin) || !__has_builtin(__builtin_dynamic_object_size)
  #error "no sizes known at run time: level 3 would act as level 2"
  #endif
  int main() { return 0; }
]] marvo_has_fortify_3)
unset(CMAKE_REQUIRED_FLAGS)
if(marvo_has_fortify_3)
  set(fortify_level 3)
else()
  set(fortify_level 2)
endif()
# Only where the build type optimises: without the optimiser the C library warns (an error
# here) and checks nothing. A package's build of no type takes it from dpkg-buildflags.
target_compile_options(marvo_hardening INTERFACE
  $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=${fortify_level}>)
target_link_options(marvo_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
target_link_libraries(marvo_options INTERFACE marvo_hardening)
