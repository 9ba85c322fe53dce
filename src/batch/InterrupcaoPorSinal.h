#pragma once
// Ctrl+C during a batch run that can stop between its steps: the first asks
// it to stop at the next step boundary, as a screen's "Interromper" does;
// the second ends the program at once (the open transaction is rolled back).
#include "Interrupcao.h"

namespace pcp {

class InterrupcaoPorSinal {
public:
    InterrupcaoPorSinal();   // takes SIGINT over, with no request pending
    ~InterrupcaoPorSinal();  // gives it back
    InterrupcaoPorSinal(const InterrupcaoPorSinal&) = delete;
    InterrupcaoPorSinal& operator=(const InterrupcaoPorSinal&) = delete;

    const Interrupcao& interrupcao() const;

private:
    void (*anterior_)(int);
};

}  // namespace pcp
