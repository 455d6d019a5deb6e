//===- ZuiPayload.h - The byte form of program lines on the clipboard -*- C++ -*-===//
//
// Little-endian 32-bit integers, counted strings and records (a tag byte, a
// length that counts itself and the body, the body). The reader is fed by
// other processes: it never reads beyond its range, never steps back, and a
// field that cannot be read yields 0 or an empty string.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_CLIPBOARD_ZUIPAYLOAD_H
#define ZEPH_IDE_CLIENT_CLIPBOARD_ZUIPAYLOAD_H

#include <QByteArray>

#include <cstdint>
#include <string>

class ZuiPayloadWriter {
public:
  void Byte(uint8_t value) { m_data.append(static_cast<char>(value)); }
  void Int(int32_t value);
  /// The count is that of the bytes before the first NUL.
  void String(const std::string &text);
  /// Starts a record; EndRecord fills in its length.
  void BeginRecord(uint8_t tag);
  void EndRecord();
  const QByteArray &Data() const { return m_data; }

private:
  QByteArray m_data;
  int m_lengthAt = -1;
};

class ZuiPayloadReader {
public:
  ZuiPayloadReader(const QByteArray &data, int begin, int end)
      : m_data(data), m_pos(begin), m_end(end) {}

  int Left() const { return m_end - m_pos; }
  bool AtEnd() const { return m_pos >= m_end; }
  int Pos() const { return m_pos; }
  /// 0 and nothing consumed when fewer than 4 bytes are left.
  int32_t Int();
  uint8_t Byte();
  /// Empty when the count is missing; a count beyond the range (or below
  /// 0) gives up the rest of the range.
  std::string String();
  /// Counts that announce more items than the bytes left could hold are cut
  /// to what can be there (`itemSize` bytes at least per item).
  int32_t Count(int itemSize);

private:
  const QByteArray &m_data;
  int m_pos;
  int m_end;
};

/// Walks the records of a payload; Next answers false at the end or at a
/// length that cannot be a record's.
class ZuiPayloadRecords {
public:
  explicit ZuiPayloadRecords(const QByteArray &data) : m_data(data) {}
  bool Next();
  uint8_t Tag() const { return m_tag; }
  int32_t Length() const { return m_length; }
  /// A reader over the current record's body.
  ZuiPayloadReader Body() const { return ZuiPayloadReader(m_data, m_bodyBegin, m_bodyEnd); }

private:
  const QByteArray &m_data;
  int m_next = 0;
  uint8_t m_tag = 0;
  int32_t m_length = 0;
  int m_bodyBegin = 0;
  int m_bodyEnd = 0;
};

#endif
