# A test that cannot run: it fails and says why.
# cmake -DWHY=... -P fail.cmake
message(FATAL_ERROR "${WHY}")
