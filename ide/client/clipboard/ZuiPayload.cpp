#include "clipboard/ZuiPayload.h"

#include <algorithm>
#include <cstring>

namespace {
void PutInt(char *at, int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i)
    at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}
} // namespace

void ZuiPayloadWriter::Int(int32_t value) {
  char bytes[4];
  PutInt(bytes, value);
  m_data.append(bytes, 4);
}

void ZuiPayloadWriter::String(const std::string &text) {
  size_t length = std::strlen(text.c_str());
  Int(static_cast<int32_t>(length));
  m_data.append(text.data(), static_cast<int>(length));
}

void ZuiPayloadWriter::BeginRecord(uint8_t tag) {
  Byte(tag);
  m_lengthAt = m_data.size();
  Int(0);
}

void ZuiPayloadWriter::EndRecord() {
  PutInt(m_data.data() + m_lengthAt, m_data.size() - m_lengthAt);
  m_lengthAt = -1;
}

int32_t ZuiPayloadReader::Int() {
  if (Left() < 4)
    return 0;
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i)
    bits |= static_cast<uint32_t>(static_cast<uint8_t>(m_data[m_pos + i])) << (8 * i);
  m_pos += 4;
  return static_cast<int32_t>(bits);
}

uint8_t ZuiPayloadReader::Byte() {
  if (Left() < 1)
    return 0;
  return static_cast<uint8_t>(m_data[m_pos++]);
}

std::string ZuiPayloadReader::String() {
  if (Left() < 4)
    return std::string();
  int32_t count = Int();
  if (count < 0 || count > Left()) {
    m_pos = m_end;
    return std::string();
  }
  std::string text(m_data.constData() + m_pos, static_cast<size_t>(count));
  m_pos += count;
  return text;
}

int32_t ZuiPayloadReader::Count(int itemSize) {
  int32_t count = Int();
  return std::max(0, std::min(count, Left() / std::max(1, itemSize)));
}

bool ZuiPayloadRecords::Next() {
  int size = m_data.size();
  if (m_next >= size)
    return false;
  m_tag = static_cast<uint8_t>(m_data[m_next]);
  ZuiPayloadReader length(m_data, m_next + 1, size);
  if (length.Left() < 4)
    return false;
  m_length = length.Int();
  // A length below 4 cannot count itself: the rest is not a record.
  if (m_length < 4)
    return false;
  int lengthAt = m_next + 1;
  m_bodyBegin = lengthAt + 4;
  m_bodyEnd = static_cast<int>(std::min<int64_t>(int64_t(lengthAt) + m_length, size));
  m_next = m_bodyEnd;
  return true;
}
