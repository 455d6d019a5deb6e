// Conditions under which a save must fail: a file-size limit and a
// directory without write access.
#ifndef ZEPH_TESTS_FILES_WRITE_FAILURE_SUPPORT_H
#define ZEPH_TESTS_FILES_WRITE_FAILURE_SUPPORT_H

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_test {

/// Writes beyond `limit` bytes fail (EFBIG) while it lives.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t limit) {
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit small = m_old;
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_handler);
  }

private:
  rlimit m_old;
  void (*m_handler)(int);
};

/// `directory` cannot be written while it lives (as root by taking another
/// user's identity meanwhile).
class NoWriteAccess {
public:
  explicit NoWriteAccess(const std::string &directory) : m_directory(directory) {
    chmod(directory.c_str(), 0555);
    if (geteuid() == 0)
      m_switched = seteuid(65534) == 0;
  }
  ~NoWriteAccess() {
    if (m_switched)
      (void)seteuid(0);
    chmod(m_directory.c_str(), 0755);
  }

private:
  std::string m_directory;
  bool m_switched = false;
};

} // namespace file_test

#endif
