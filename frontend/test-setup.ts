import { configure } from "@testing-library/react";

// findBy… and waitFor wait for lazily loaded modules (the Markdown renderer, pages), which take
// longer than the default second on a busy machine.
configure({ asyncUtilTimeout: 10_000 });
