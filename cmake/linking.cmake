# How the program is linked (position-independent, static where asked,
# relocations packed, unused sections dropped) and hardened.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceRuns)
include(CheckLinkerFlag)

set(optimised
  $<OR:$<CONFIG:Release>,$<CONFIG:MinSizeRel>,$<CONFIG:RelWithDebInfo>>)

# Each flag that the compiler or the linker takes, added to `list`: flags
# of the optimised builds.  A linker that crashes on a flag has not refused
# it, and an optimised build says so, with the linker's own words, since
# the program comes out without it (Debian 11's MinGW-w64 ld, on
# --dynamicbase or --high-entropy-va beside the --out-implib that CMake
# gives every MinGW link).
function(add_accepted list kind)
  foreach(flag ${ARGN})
    string(MAKE_C_IDENTIFIER "APARITII_${kind}${flag}" var)
    if(kind STREQUAL "LINK")
      check_linker_flag(CXX "${flag}" ${var})
    else()
      check_cxx_compiler_flag("${flag}" ${var})
    endif()
    if(${var})
      list(APPEND ${list} "${flag}")
    elseif(kind STREQUAL "LINK"
           AND CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel|RelWithDebInfo)$")
      if(NOT DEFINED ${var}_CRASH)
        set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/${var}.cpp)
        file(WRITE ${probe} "int main() { return 0; }\n")
        try_compile(${var}_LINKED ${CMAKE_BINARY_DIR}/CMakeFiles/${var}
          SOURCES ${probe} LINK_OPTIONS "${flag}" OUTPUT_VARIABLE out)
        string(REGEX MATCH "[^\n]*terminated with signal[^\n]*" crash "${out}")
        set(${var}_CRASH "${crash}" CACHE INTERNAL "")
      endif()
      if(${var}_CRASH)
        string(STRIP "${${var}_CRASH}" crash)
        message(WARNING "the linker crashes on ${flag} (\"${crash}\"): "
          "the program is linked without it")
      endif()
    endif()
  endforeach()
  set(${list} ${${list}} PARENT_SCOPE)
endfunction()

set(elf OFF)
if(NOT MSVC AND NOT WIN32 AND NOT APPLE)
  set(elf ON)
endif()

# An ELF program is position-independent, so that its code, too, lands at a
# random address: linked dynamically, by CMake's own support for PIE;
# linked static, as a static PIE, which needs no shared library and no
# loader.
if(elf)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
endif()

# A C library of the user's own, in place of the toolchain's, for a static
# program: the folder that holds its libc.a, libm.a and start files
# (crt1.o, rcrt1.o, crti.o, crtn.o), as glibc's `make install` leaves them
# in its lib folder.  -B takes the start files from it, -L the archives;
# both reach every probe's link too, so that what the probes find is what
# that library can do.  docs/licence.md: the relinking that the LGPL asks
# for.
set(APARITII_C_LIBRARY "" CACHE PATH
  "A folder with a C library (libc.a, libm.a, the start files) to link the static program with, in place of the toolchain's")
if(APARITII_C_LIBRARY)
  if(NOT elf OR NOT APARITII_STATIC)
    message(FATAL_ERROR "APARITII_C_LIBRARY is for a static program on "
      "Linux (APARITII_STATIC=ON)")
  elseif(NOT IS_ABSOLUTE "${APARITII_C_LIBRARY}")
    message(FATAL_ERROR "APARITII_C_LIBRARY is ${APARITII_C_LIBRARY}, "
      "where it must be the absolute path of a folder")
  endif()
  # The flags are a line for the shell: the folder quoted for it.
  string(REPLACE "'" "'\\''" folder "${APARITII_C_LIBRARY}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " '-B${folder}/' '-L${folder}'")
endif()

set(APARITII_RELR OFF)
# Whether the program came out linked fully static: the Linux archive
# promises a program that needs no shared library, and is made only then.
set(APARITII_LINKED_STATIC OFF)
if(APARITII_STATIC)
  if(elf)
    set(CMAKE_REQUIRED_FLAGS ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    check_linker_flag(CXX -static-pie APARITII_LINK_static_pie)
    unset(CMAKE_REQUIRED_FLAGS)
  endif()
  if(MSVC)
    set_property(TARGET ${PROJECT_NAME} PROPERTY
      MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  elseif(APARITII_LINK_static_pie)
    # CMake's PIE flags would make it a dynamic PIE: -pie comes last.
    target_compile_options(${PROJECT_NAME} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    target_link_options(${PROJECT_NAME} PRIVATE -static-pie)
    set(APARITII_LINKED_STATIC ON)
    # A static PIE relocates itself at start, and with its relative
    # relocations packed (DT_RELR) that is a fraction of the work.  Packing
    # needs a linker that packs them and a C library that applies them, so
    # the probe links a static PIE that holds such relocations and runs it,
    # under the emulator in a cross build.
    if(NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR)
      set(CMAKE_REQUIRED_FLAGS ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
      set(CMAKE_REQUIRED_LINK_OPTIONS
        -static-pie -Wl,-z,pack-relative-relocs -Wl,--fatal-warnings)
      # A linker that cannot pack them says so, but links all the same
      # (aarch64's ld 2.40): the probe looks for DT_RELR (36) in itself.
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
      unset(CMAKE_REQUIRED_FLAGS)
      unset(CMAKE_REQUIRED_LINK_OPTIONS)
      if(APARITII_STATIC_PIE_RELR)
        set(APARITII_RELR ON)
        target_link_options(${PROJECT_NAME} PRIVATE -Wl,-z,pack-relative-relocs)
      endif()
    endif()
  else()
    check_linker_flag(CXX -static APARITII_LINK_static)
    if(APARITII_LINK_static)
      if(elf)
        message(STATUS "this toolchain cannot link -static-pie (its C "
          "library has no rcrt1.o): linking -static, so the program's code "
          "is not placed at a random address")
      endif()
      target_link_options(${PROJECT_NAME} PRIVATE -static)
      set(APARITII_LINKED_STATIC ON)
    else()
      message(WARNING "this toolchain cannot link fully static; "
        "linking the C++ runtime dynamically")
    endif()
  endif()
elseif(elf AND CMAKE_CXX_LINK_PIE_SUPPORTED)
  set_property(TARGET ${PROJECT_NAME} PROPERTY POSITION_INDEPENDENT_CODE ON)
endif()
# A file of the link that the user's C library lacks, the linker would
# take from the toolchain's without a word: each that the toolchain has
# beside its libc.a (RISC-V's crti.o and crtn.o come with GCC), with the
# start file of the link that was chosen.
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
      set(folder_of_libc "${found}")
    endif()
    if(found STREQUAL folder_of_libc
       AND NOT EXISTS "${APARITII_C_LIBRARY}/${file}")
      list(APPEND lacking ${file})
    endif()
  endforeach()
  if(lacking)
    string(REPLACE ";" ", " lacking "${lacking}")
    message(FATAL_ERROR "APARITII_C_LIBRARY is ${APARITII_C_LIBRARY}, "
      "which lacks ${lacking}, which the link would then take from the "
      "toolchain's C library")
  endif()
endif()

# A static program holds code of the libraries that it was linked with:
# its link writes the linker's map, which names every archive member and
# object file that it took, and from which the packages' notices name
# those libraries (packaging/notices.py).  The link runs in the build's
# folder, and the map is named relative to it: the compiler driver would
# split the folder's path at each comma of -Wl, and CMake puts a link
# option on the command line as shell code, where the shell would expand
# a $ of the path.
set(APARITII_LINK_MAP)
if(APARITII_LINKED_STATIC AND NOT MSVC)
  set(APARITII_LINK_MAP ${CMAKE_BINARY_DIR}/${PROJECT_NAME}.map)
  target_link_options(${PROJECT_NAME} PRIVATE "-Wl,-Map=${PROJECT_NAME}.map")
endif()

# Optimised builds keep only the code and data that the program reaches: the
# static C++ library brings much that this program never calls.
if(NOT MSVC)
  add_accepted(gc_sections LINK -Wl,--gc-sections)
  if(gc_sections)
    target_compile_options(${PROJECT_NAME} PRIVATE
      "$<${optimised}:-ffunction-sections;-fdata-sections>")
    target_link_options(${PROJECT_NAME} PRIVATE "$<${optimised}:${gc_sections}>")
  endif()
endif()

# Optimised builds are hardened as distributions harden their own programs.
# libstdc++ checks its preconditions everywhere.  On ELF: checked buffer
# writes in the C library, stack canaries and probes, and relocations made
# read-only at start.  On Windows (PE): address-space randomisation, with
# high entropy, and no execution of data are linker flags, stated here for
# linkers that do not default to them; the link has no timestamp, so that
# one source gives one .exe.  Not on Windows: _FORTIFY_SOURCE and the stack
# protector need libssp from MinGW-w64 older than 11, GCC already probes the
# stack of a PE program (___chkstk_ms), and RELRO is ELF's.
if(NOT MSVC)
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
