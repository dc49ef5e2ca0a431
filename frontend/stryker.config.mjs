// Mutation testing of the modules where a fault costs most: `make mutate` (slow; not part of
// `make test`). Each mutant (a condition flipped, a call dropped, a constant returned) must make
// the module's own tests fail; the report gives the score per file.
//
// Mutants known to change nothing a user or caller can see (left alive on purpose):
// - core/api/request.ts errorText: `typeof answer === "object"` → true: a primitive has no
//   `error` property either. abortable: `{ once: true }` dropped or false, and the listener's
//   removal dropped: the abort event fires once, and a late rejection of a settled promise is a no-op.
// - widgets/sandbox-host/message-gate.ts: `typeof data !== "object"` → false: a primitive's
//   `type` is undefined and is refused below; `typeof height === "number"` → true:
//   Number.isFinite is false for anything but a finite number.
// - widgets/sandbox-host/source-document.ts: "</head><body>" and "</body></html>" emptied: the
//   HTML parser opens the body at the first <div> and closes both at the end all the same.
// - agent/item-merge.ts cutAt: the bounds `offset > 0` and `offset < existing.length` dropped
//   or loosened: charCodeAt outside the text is NaN, which is neither half of a pair; `isHigh`'s
//   upper bound dropped: differs only for a lone low half after a low half or a mark above
//   U+DFFF, which no well-formed text holds. applyEvents: `find` asked with another id for a
//   whole item, `current` left out for it, the index overwritten: `put` finds the item itself,
//   and only duplicate ids (which a session never has) would tell; the base item's text is
//   replaced before use.
/** @type {import("@stryker-mutator/api/core").PartialStrykerOptions} */
export default {
  testRunner: "vitest",
  vitest: { configFile: "vite.config.ts", related: true },
  plugins: ["@stryker-mutator/vitest-runner"],
  mutate: [
    "agent/item-merge.ts",
    "agent/reload-merge.ts",
    "widgets/sandbox-host/message-gate.ts",
    "widgets/sandbox-host/source-document.ts",
    "core/markdown/safe-url.ts",
    "core/api/request.ts",
    "core/api/unchanged-answers.ts",
    "core/connections/connection-store.ts",
    "projects/detail/live-poller.ts",
    "overview/usage/total-line.ts",
    "widgets/map/layered-layout.ts",
  ],
  reporters: ["clear-text", "progress"],
  clearTextReporter: { allowColor: false, logTests: false, reportScoreTable: true },
  coverageAnalysis: "perTest",
  concurrency: 6,
  // The build reads ../VERSION, outside this folder: mutants are written in place (and put
  // back when the run ends) instead of into a copy of the folder.
  inPlace: true,
  thresholds: { high: 90, low: 80, break: null },
  timeoutMS: 20000,
};
