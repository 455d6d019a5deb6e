//===- ZenLoaderBase.cpp - Opening, closing and committing files ----------===//

#include "codemodel/files/ZenLoaderBase.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/files/ZenXmlProcFormat.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "utilities/ZbEnvironment.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenPathUtils.h"
#include "utilities/text/ZenString.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Fill(const char *text, const std::string &value) {
  std::string out = ZbTranslate(text);
  size_t at = out.find("%s");
  if (at != std::string::npos)
    out.replace(at, 2, value);
  return out;
}

[[noreturn]] void ThrowWriteError(const std::string &name, int error) {
  std::string message = Fill("Writing of file '%s' failed", name);
  if (error)
    message += std::string(": ") + std::strerror(error);
  throw ZenException(__FILE__, __LINE__, 21040, message);
}

// The directory part with its final '/'; "./" for a bare name.
std::string DirectoryOf(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./")
                                    : path.substr(0, slash + 1);
}

// A symbolic link stays a link: the file it points at is replaced.
std::string ResolveTarget(const std::string &name) {
  struct stat status;
  if (lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
    return name;
  char *real = realpath(name.c_str(), nullptr);
  if (!real)
    return name;
  std::string resolved = real;
  free(real);
  return resolved;
}

} // namespace

// Base ----------------------------------------------------------------------

ZenLoaderBase::ZenLoaderBase(const std::string &fileName, int readMode,
                             int utf8, bool withChecksum)
    : fileName(fileName), utf8(utf8), readMode(readMode),
      withChecksum(withChecksum) {}

ZenLoaderBase::~ZenLoaderBase() {
  if (file && file != stdout)
    fclose(file);
  file = nullptr;
  DiscardTempFile();
}

bool ZenLoaderBase::WritesToStdout() const {
  return !readMode && fileName == "-";
}

void ZenLoaderBase::OpenFile() {
  if (fileName.empty())
    throw ZenException(__FILE__, __LINE__, 21044, std::string());
  if (file && file != stdout)
    fclose(file);
  file = nullptr;
  DiscardTempFile();

  if (!readMode) {
    OpenForWriting();
    return;
  }
  file = fopen(fileName.c_str(), "rb");
  if (!file)
    throw ZenException(__FILE__, __LINE__, 21040,
                       Fill("Unable to open file '%s' for reading", fileName));
}

void ZenLoaderBase::OpenForWriting() {
  if (WritesToStdout()) {
    file = stdout;
    return;
  }
  static std::atomic<unsigned> counter{0};
  const std::string target = ResolveTarget(fileName);
  const std::string directory = DirectoryOf(target);
  const std::string base = PathFileName(target);

  int fd = -1;
  std::string tempName;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tempName = directory + "." + base + ".tmp" + std::to_string(getpid()) +
               "_" + std::to_string(counter++);
    fd = open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST)
      break;
  }
  if (fd < 0)
    throw ZenException(__FILE__, __LINE__, 21040,
                       Fill("Unable to open file '%s' for writing", fileName));
  // The new file keeps the permissions of the one it replaces.
  struct stat status;
  if (stat(target.c_str(), &status) == 0)
    (void)fchmod(fd, status.st_mode & 07777);
  file = fdopen(fd, "wb");
  if (!file) {
    close(fd);
    unlink(tempName.c_str());
    throw ZenException(__FILE__, __LINE__, 21040,
                       Fill("Unable to open file '%s' for writing", fileName));
  }
  m_tempName = tempName;
  m_targetName = target;
}

void ZenLoaderBase::CommitFile(int dumpResult) {
  if (!file)
    ThrowWriteError(fileName, 0);
  if (dumpResult < 0) {
    int error = ferror(file) ? EIO : 0;
    CloseFile();
    ThrowWriteError(fileName, error);
  }
  if (file == stdout) {
    if (fflush(stdout) != 0 || ferror(stdout))
      ThrowWriteError(fileName, errno);
    return;
  }
  int error = 0;
  if (fflush(file) != 0 || ferror(file))
    error = errno ? errno : EIO;
  if (!error && fsync(fileno(file)) != 0)
    error = errno;
  int closed = fclose(file);
  file = nullptr;
  if (!error && closed != 0)
    error = errno ? errno : EIO;
  if (!error && rename(m_tempName.c_str(), m_targetName.c_str()) != 0)
    error = errno;
  if (error) {
    DiscardTempFile();
    ThrowWriteError(fileName, error);
  }
  m_tempName.clear();
  // The rename itself must reach the disk before the save counts as done.
  int dirFd = open(DirectoryOf(m_targetName).c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    (void)fsync(dirFd);
    close(dirFd);
  }
}

void ZenLoaderBase::CloseFile() {
  if (file && file != stdout)
    fclose(file);
  if (file != stdout)
    file = nullptr;
  DiscardTempFile();
}

void ZenLoaderBase::DiscardTempFile() {
  if (m_tempName.empty())
    return;
  unlink(m_tempName.c_str());
  m_tempName.clear();
}

void ZenLoaderBase::CollectProcedures(std::list<ZenProcedure *> &) const {}

int64_t ZenLoaderBase::GetFileTime() const {
  // Resolved like the stream was opened, not against the library's current
  // directory.
  struct stat status;
  if (fileName.empty() || WritesToStdout() ||
      stat(fileName.c_str(), &status) != 0)
    return 0;
  return status.st_mtime;
}

std::string ZenLoaderBase::LowerFileName() const {
  return ToLowerString(fileName);
}

void ZenLoaderBase::ChangeToFileDirectory() const {
  SetLibraryCurrentDir(DirectoryOf(fileName).c_str());
}

ZenXmlFileContext &ZenLoaderBase::NewXmlContext() {
  xmlContext.reset();
  xmlContext.reset(new ZenXmlFileContext(this));
  return *xmlContext;
}

xmlNodePtr ZenLoaderBase::ReadXmlDocument() {
  ZenXmlFileContext &context = NewXmlContext();
  context.document.ReadFile(fileName.c_str(), file);
  return context.document.GetRoot();
}

int ZenLoaderBase::WriteXml(int docuFlag) {
  ZenXmlFileContext &context = NewXmlContext();
  context.document.NewDocument(ZenXmlRootName, ZenXmlFileVersion);
  xmlNodePtr root = context.document.GetRoot();

  std::list<ZenProcedure *> procedures;
  CollectProcedures(procedures);

  ZenNameChecksum checksum;
  ZenXmlWriteOptions options;
  options.renderLineText = renderLineText;
  if (withChecksum) {
    context.checksum = &checksum;
    options.checksum = &checksum;
  }
  for (ZenProcedure *procedure : procedures)
    WriteProcToXmlNode(root, procedure, options, docuFlag);
  if (withChecksum) {
    xmlSetProp(root, BAD_CAST "cs",
               BAD_CAST std::to_string(checksum.GetValue()).c_str());
    context.checksum = nullptr;
  }
  return context.document.Save(file, 0);
}
