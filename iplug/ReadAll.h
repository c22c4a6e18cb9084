#pragma once

// Reading from a host's source that may hand over fewer bytes than asked for in one call (a stream over a
// socket, a file read in pieces): the call is repeated for the rest until everything has arrived, the source
// delivers nothing more or it answers with a failure.
struct ReadOutcome {
    int count; // bytes that arrived, 0 ... size
    bool ok;   // every call the source answered succeeded
};

// read(bytes, size, delivered) reads up to size bytes into bytes, stores how many it delivered and answers
// whether it succeeded. Counts a source reports outside 0 ... size are taken as 0 ... size.
template <typename Read> ReadOutcome ReadAll(unsigned char* bytes, int size, Read&& read)
{
    ReadOutcome outcome{0, true};
    while (outcome.count < size) {
        int delivered = 0;
        outcome.ok = read(bytes + outcome.count, size - outcome.count, delivered);
        if (delivered > size - outcome.count)
            delivered = size - outcome.count;
        if (delivered > 0)
            outcome.count += delivered;
        if (!outcome.ok || delivered <= 0)
            break;
    }
    return outcome;
}
