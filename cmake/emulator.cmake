# The CPU model that a cross build's programs run on under qemu, for the
# probes and the tests.
include(CheckCXXSourceRuns)

# A CPU model of the facts may name alternatives, most faithful first, as
# A|B, where qemu's versions take its properties differently: the first on
# which this qemu runs a program is taken.
if(CMAKE_CROSSCOMPILING AND APARITII_QEMU_PROGRAM AND APARITII_CPUS MATCHES "[|]")
  set(cpus)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  foreach(cpu IN LISTS APARITII_CPUS)
    string(REPLACE "|" ";" choices "${cpu}")
    foreach(choice IN LISTS choices)
      set(taken "${choice}")
      string(MAKE_C_IDENTIFIER "APARITII_QEMU_RUNS_${choice}" runs)
      set(CMAKE_CROSSCOMPILING_EMULATOR ${APARITII_QEMU_PROGRAM} -cpu ${choice})
      check_cxx_source_runs("int main() { return 0; }" ${runs})
      if(${runs})
        break()
      endif()
    endforeach()
    list(APPEND cpus "${taken}")
  endforeach()
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  set(APARITII_CPUS ${cpus})
  list(GET cpus 0 cpu)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${APARITII_QEMU_PROGRAM} -cpu ${cpu})
endif()
