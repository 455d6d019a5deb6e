//===- ZenParseLock.h - One parse at a time in the process ------*- C++ -*-===//
//
// Scanner and parser keep their state in process-global variables, so every
// parse runs from start to end under this lock.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_PARSER_ZENPARSELOCK_H
#define ZENGINE_PARSER_ZENPARSELOCK_H

#include <mutex>

std::mutex &ZenParseLock();

#endif
