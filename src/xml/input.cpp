/*
 * Supplies bytes from a file or from memory through one read call, and reports file failures as
 * errno values in the result.
 */
#include "xml/input.h"

#include <algorithm>
#include <cstring>

namespace dc::xml {

FileInput::OpenResult FileInput::open(const std::string& path) {
  InputFile::OpenResult opened = InputFile::open(path);
  OpenResult result;
  result.error = opened.error;
  if (opened.error == 0) result.input = FileInput(std::move(opened.file));
  return result;
}

Chunk FileInput::read(char* buffer, size_t capacity) {
  Chunk chunk;
  chunk.error = file_.read_some(buffer, capacity, chunk.size);
  return chunk;
}

Chunk StringInput::read(char* buffer, size_t capacity) {
  // Once the text is used up the last term is 0, giving the empty chunk that marks the end.
  size_t n = std::min({capacity, chunk_size_, text_.size() - offset_});
  std::memcpy(buffer, text_.data() + offset_, n);
  offset_ += n;
  return {n, 0};
}

}  // namespace dc::xml
