// A long program file for the benchmarks that open programs.
#ifndef ZEPH_BENCH_LONG_PROGRAM_H
#define ZEPH_BENCH_LONG_PROGRAM_H

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bench_program {

// A main procedure of `lines` lines: loops, assignments, calls, comments.
inline std::string WriteProgram(int lines) {
  char pattern[] = "/tmp/zeph_bench_listing_XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd >= 0)
    close(fd);
  const std::string path = std::string(pattern) + ".zeph";
  std::rename(pattern, path.c_str());
  std::ofstream out(path);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<zephrel file_version=\"1.2\" zarvik_version=\"23.05.0.0\">\n"
         "<procedure name=\"main\">\n<interface/>\n<body>\n";
  for (int i = 0; i < lines; i += 5) {
    out << "<c>* block " << i << "</c>\n"
        << "<l>for I := 1 to 10 by 1</l>\n"
        << "<l>    A" << i % 97 << " := I * 2 + " << i << "</l>\n"
        << "<l>    tuple_length ([A" << i % 97 << ", I], L)</l>\n"
        << "<l>endfor</l>\n";
  }
  out << "</body>\n<docu id=\"main\">\n<parameters/>\n</docu>\n</procedure>\n</zephrel>\n";
  return path;
}

} // namespace bench_program

#endif
