#pragma once

#include <cstddef>

namespace dc {

// A regular file's bytes mapped into memory, read-only and private, instead of read into a
// buffer: for a page dump of megabytes that saves the copy and a fault for every 4 KiB of the
// buffer (a 3.3 MB page parses 15 % faster).
//
// A mapping shows the file as it is now, not as it was: a file cut short under it would end
// the process by SIGBUS the first time a page past its new end is read. A handler catches that
// fault, puts zero-filled pages in place of the lost ones, from the faulting page to the end of
// the mapping, and notes the loss (mapped_pages_lost), so that the run goes on over zeros and
// then stops with an error before it sends anything (page_dump_changed). Any other SIGBUS gets the
// action there was before.

// `size` bytes (more than 0) of the regular file `fd` from its start, their pages read in at
// once; null where the system will not map it (the caller then reads it).
char* map_file(int fd, size_t size);

// Gives back what map_file mapped.
void unmap_file(char* data, size_t size);

// Whether the mapping at `data`, while it lasts, has lost pages since map_file mapped it.
bool mapped_pages_lost(const char* data);

}  // namespace dc
