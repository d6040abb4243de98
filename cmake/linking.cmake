# How the program is linked (position-independent, static where asked,
# relocations packed, unused sections dropped) and hardened.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceRuns)
include(CheckLinkerFlag)
set(optimised
  $<OR:$<CONFIG:Release>,$<CONFIG:MinSizeRel>,$<CONFIG:RelWithDebInfo>>)
set(elf OFF)
if(NOT WIN32 AND NOT APPLE)
  set(elf ON)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
endif()

# A C library of the user's own for a static program (docs/licence.md): -B
# takes its start files, -L its archives, in every probe's link too.
set(APARITII_C_LIBRARY "" CACHE PATH
  "A folder with a C library (libc.a, libm.a, the start files) to link the static program with, in place of the toolchain's")
if(APARITII_C_LIBRARY)
  if(NOT elf OR NOT APARITII_STATIC OR NOT IS_ABSOLUTE "${APARITII_C_LIBRARY}")
    message(FATAL_ERROR "APARITII_C_LIBRARY is the absolute path of a "
      "folder, for a static program on Linux (APARITII_STATIC=ON)")
  endif()
  string(REPLACE "'" "'\\''" folder "${APARITII_C_LIBRARY}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " '-B${folder}/' '-L${folder}'")
endif()

# Linked static, an ELF program is a static PIE where the C library has
# its start file (rcrt1.o); every probe below links as the program does.
set(APARITII_LINK_MAP)
set(APARITII_RELR OFF)
if(APARITII_STATIC AND MSVC)
  set_property(TARGET ${PROJECT_NAME} PROPERTY
    MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
elseif(APARITII_STATIC)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  if(elf)
    set(CMAKE_REQUIRED_FLAGS ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    check_linker_flag(CXX -static-pie APARITII_LINK_static_pie)
  endif()
  if(APARITII_LINK_static_pie)
    target_compile_options(${PROJECT_NAME} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    target_link_options(${PROJECT_NAME} PRIVATE -static-pie)
    # Relative relocations packed (DT_RELR), for less work at start, where
    # the C library applies them: the probe runs such a program, and looks
    # for DT_RELR (36), which aarch64's ld 2.40 leaves out all the same.
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie -Wl,-z,pack-relative-relocs
      -Wl,--fatal-warnings)
    if(NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR)
      check_cxx_source_runs([[
        #include <link.h>
        static int a = 1, b = 2;
        static int *t[] = {&a, &b};
        int main()
        {
          int packed = 0;
          for (const ElfW(Dyn) *d = _DYNAMIC; d->d_tag != DT_NULL; d++)
            packed |= d->d_tag == 36;
          return packed && *t[0] + *t[1] == 3 ? 0 : 1;
        }
      ]] APARITII_STATIC_PIE_RELR)
    endif()
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
    if(APARITII_STATIC_PIE_RELR)
      set(APARITII_RELR ON)
      target_link_options(${PROJECT_NAME} PRIVATE -Wl,-z,pack-relative-relocs)
    endif()
  else()
    unset(CMAKE_REQUIRED_FLAGS)
    target_link_options(${PROJECT_NAME} PRIVATE -static)
  endif()
  # The linker's map, for the notices of the libraries in the program:
  # relative to the build, as the driver splits -Wl's argument at commas.
  set(APARITII_LINK_MAP ${CMAKE_BINARY_DIR}/${PROJECT_NAME}.map)
  target_link_options(${PROJECT_NAME} PRIVATE "-Wl,-Map=${PROJECT_NAME}.map")
elseif(elf AND CMAKE_CXX_LINK_PIE_SUPPORTED)
  set_property(TARGET ${PROJECT_NAME} PROPERTY POSITION_INDEPENDENT_CODE ON)
endif()

# A file of the link that the user's C library lacks, and the toolchain's
# has beside its libc.a, the linker would take from the latter unsaid.
if(APARITII_C_LIBRARY)
  set(lacking)
  set(start crt1.o)
  if(APARITII_LINK_static_pie)
    set(start rcrt1.o)
  endif()
  foreach(file libc.a libm.a crti.o crtn.o ${start})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${file}
      OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(found "${found}" REALPATH)
    get_filename_component(found "${found}" DIRECTORY)
    if(file STREQUAL "libc.a")
      set(libc "${found}")
    endif()
    if(found STREQUAL libc AND NOT EXISTS "${APARITII_C_LIBRARY}/${file}")
      list(APPEND lacking ${file})
    endif()
  endforeach()
  if(lacking)
    message(FATAL_ERROR "APARITII_C_LIBRARY is ${APARITII_C_LIBRARY}, "
      "which lacks ${lacking}, which the link would then take from the "
      "toolchain's C library")
  endif()
endif()

# Each flag that the toolchain takes, added to `list`; one that it
# refuses, an optimised build names, and one linked with another C library
# stops.  check_linker_flag sets the probe's link options to its flag.
function(add_accepted list kind)
  foreach(flag ${ARGN})
    string(MAKE_C_IDENTIFIER "APARITII_${kind}${flag}" var)
    if(kind STREQUAL "LINK")
      set(options ${CMAKE_REQUIRED_LINK_OPTIONS} ${flag})
      check_linker_flag(CXX "${options}" ${var})
    else()
      check_cxx_compiler_flag("${flag}" ${var})
    endif()
    if(${var})
      list(APPEND ${list} "${flag}")
    elseif(APARITII_C_LIBRARY)
      message(FATAL_ERROR "with APARITII_C_LIBRARY, the toolchain refuses "
        "${flag}, which the release has")
    elseif(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel|RelWithDebInfo)$")
      message(WARNING "the toolchain refuses ${flag}: built without it")
    endif()
  endforeach()
  set(${list} ${${list}} PARENT_SCOPE)
endfunction()

# Optimised builds keep only the code and data that the program reaches,
# and are hardened as distributions harden theirs: libstdc++'s checks; on
# ELF, checked buffer writes, stack canaries and probes, and relocations
# read-only at start; on Windows, ASLR with high entropy and no execution
# of data, for linkers that do not default to them, and no timestamp, so
# that one source gives one .exe.  Windows has no _FORTIFY_SOURCE or stack
# protector (MinGW-w64 before 11 needs libssp for them), GCC probes a PE's
# stack already (___chkstk_ms), and RELRO is ELF's.
if(NOT MSVC)
  add_accepted(gc_sections LINK -Wl,--gc-sections)
  if(gc_sections)
    target_compile_options(${PROJECT_NAME} PRIVATE
      "$<${optimised}:-ffunction-sections;-fdata-sections>")
    target_link_options(${PROJECT_NAME} PRIVATE "$<${optimised}:${gc_sections}>")
  endif()
  target_compile_options(${PROJECT_NAME} PRIVATE
    "$<${optimised}:-D_GLIBCXX_ASSERTIONS>")
  if(elf)
    add_accepted(harden COMPILE
      -fstack-protector-strong -fstack-clash-protection)
    add_accepted(harden_link LINK
      -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
    target_compile_options(${PROJECT_NAME} PRIVATE
      "$<${optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3;${harden}>")
  elseif(WIN32)
    add_accepted(harden_link LINK -Wl,--dynamicbase -Wl,--high-entropy-va
      -Wl,--nxcompat -Wl,--no-insert-timestamp)
  endif()
  target_link_options(${PROJECT_NAME} PRIVATE "$<${optimised}:${harden_link}>")
endif()
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
