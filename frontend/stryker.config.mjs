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
// - agent/reload-merge.ts mergeReload: `server.slice()` → `server`: the read's items are a fresh
//   array no one else holds. fillGap: the missing-item guard (`at < 0` → false or `<= 0`, and its
//   answer): a gap starts behind at least one shown item and its item stays until the session is
//   left, which ends the gap's reads first.
// - projects/detail/live-poller.ts: `running` starting true, or left true by `stop`: only a stop
//   before any start or a second stop differ, and they tell the marker to go again, which removes
//   nothing. `if (this.timer !== undefined)` → true: clearInterval(undefined) does nothing.
// - overview/usage/total-line.ts: the bucket guards of totalLine and lineCaption (`typeof`,
//   `Number.isFinite`, `> 0` loosened or dropped): the readers pass a positive finite length or
//   undefined, and for undefined every variant gives no bucket. lineCaption's `counter === ""`:
//   the series reader turns an empty counter into undefined.
// - core/connections/connection-store.ts: the `catch` blocks emptied (storage, the active id):
//   the value they set is the one already there, and undefined storage reads as null does;
//   `storage()?.` → `storage().` inside a try: the TypeError is caught to the same result; `?? "null"`
//   → `?? ""`: JSON.parse throws and the list reads as empty all the same. isRecord's
//   `typeof value !== "object"` → false: a primitive has no string id. activeConnection's
//   `id === null` → false: no record has a null id. isExpired's `typeof` → true: saveConnection
//   writes a number or nothing, and nothing gives NaN, never expired. `expiresAt !== undefined`
//   → true: an undefined field is not written. CONNECTION_EVENT emptied: every side uses the constant.
// - core/api/unchanged-answers.ts sameBytes: `a === b` → false, the word loop's guard loosened or
//   dropped, its body emptied, and either loop's bound `<=`: shortcuts; the byte loop gives the same
//   answer, and one index past the end reads undefined on both sides. markSameSource's
//   `bytes || isObject(data)`: data with no bytes gets none, and shared data of an answer with
//   bytes is an object. forgetAnswers' `connectionId + ""`: saved ids are all eight characters,
//   so none is the start of another.
// - widgets/map/layered-layout.ts: the `order` sort by `y` dropped or its comparator changed: the
//   row ordering already rewrites each layer in strictly rising rows, so the sort never moves a card.
//   The respacing guard `keys.length < 2` → true or `<= 2`: with two servers or more the pitch
//   already is that of several servers, so respacing sets the same value.
//   `cardWidth < 140` and `< 200` → `<=`: the viewport passes whole pixels, and no whole width up to
//   20000 px with up to 80 columns gives cards of exactly 140 or, with frames, 200. The overlap
//   test's sides `<` → `<=`, `>` → `>=`: the gap between columns (16 or more) is wider than the
//   inset (11 at most), so a card's side never meets a frame's. The arrow's `> s.cardWidth + s.gap + 1` →
//   `>=`: columns are whole multiples of cardWidth + gap apart. `a.x < b.x` → `<=`: a link's ends never share a column (the
//   graph drops self-links, and a card stands right of what it depends on unless it breaks a cycle,
//   when it stands left of it). The dealing guard's `ids.length > 0` → true or `>= 0`: dealing no
//   cards gives the one empty column the empty graph gets anyway. The arrow guard `!a || !b` →
//   false or `&&`: the graph builder adds both ends of every link it keeps to the nodes.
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
