# What the tests that run the game inside a JVM share: a Java runtime and compiler, the
# environment the java launcher runs in, and the compiling of their Java classes. Whoever includes
# this adds no JVM test when it sets jvm_tests_skipped.

set(jvm_tests_skipped FALSE)
find_package(Java 17 COMPONENTS Runtime Development)
if(NOT Java_FOUND)
  message(STATUS "JVM tests in ${CMAKE_CURRENT_SOURCE_DIR} skipped: no Java runtime and compiler")
  set(jvm_tests_skipped TRUE)
endif()

# In the sanitizer build the java launcher gets the sanitizer runtimes preloaded, which a library
# built with them needs first in the process: GCC's two, or clang's shared address-sanitizer
# runtime, which holds its undefined-behaviour checks too (clang links the runtime into programs
# alone, and a library of its build takes it from the process). The JVM's own signals and what it
# still holds at exit are not ours to report.
set(jni_test_environment)
if(MAKEOVER_SANITIZE AND NOT jvm_tests_skipped)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(runtimes libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so)
  else()
    set(runtimes libasan.so libubsan.so)
  endif()
  set(preload)
  foreach(runtime ${runtimes})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(STATUS "JVM tests skipped in the sanitizer build: no ${runtime} to preload")
      set(jvm_tests_skipped TRUE)
      break()
    endif()
    list(APPEND preload ${path})
  endforeach()
  list(JOIN preload " " preload)
  set(jni_test_environment
    "LD_PRELOAD=${preload}"
    "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
endif()

set(javac_flags -Xlint:all -Werror -encoding UTF-8)

# RELEASE N compiles for Java N (javac --release N), as an app that targets it does.
function(compile_java folder stamp)
  cmake_parse_arguments(J "" "RELEASE" "SOURCES;CLASSPATH;DEPENDS" ${ARGN})
  set(javac_args)
  if(J_CLASSPATH)
    set(javac_args -cp ${J_CLASSPATH})
  endif()
  if(J_RELEASE)
    list(APPEND javac_args --release ${J_RELEASE})
  endif()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${Java_JAVAC_EXECUTABLE} ${javac_flags} ${javac_args} -d ${folder} ${J_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${J_SOURCES} ${J_DEPENDS}
    COMMENT "Compiling the Java classes of ${folder}"
    VERBATIM)
endfunction()

# A run of the Java program MAIN under -Xcheck:jni: it fails on its exit status, on a line of
# its checks that says "FAILED:", and on any complaint of -Xcheck:jni.
function(add_jvm_test name)
  cmake_parse_arguments(T "" "CLASSPATH;MAIN" "JVM_OPTIONS;ARGS" ${ARGN})
  add_test(NAME ${name}
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni ${T_JVM_OPTIONS} -cp ${T_CLASSPATH} ${T_MAIN}
            ${T_ARGS})
  set_tests_properties(${name} PROPERTIES
    FAIL_REGULAR_EXPRESSION "WARNING in native method|FATAL ERROR in native method|FAILED:"
    ENVIRONMENT "${jni_test_environment}")
endfunction()
