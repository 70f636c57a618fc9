#pragma once

#include <functional>
#include <string>
#include <vector>

// Spreads numbered pieces of work over worker processes: worker j of J does the items j, j + J,
// j + 2J, ... and sends back one line of text per item. The answers come back in item order, so
// the outcome does not depend on the number of workers. With one worker the work runs in this
// process.
class WorkerPool {
  public:
    // Runs work(item) for item 0..count-1 over `jobs` processes. `failures` gets one sentence per
    // worker that crashed or broke off; the items it did not answer stay empty.
    static std::vector<std::string> run(int jobs, int count, const std::function<std::string(int)>& work,
                                        std::vector<std::string>& failures);
};
