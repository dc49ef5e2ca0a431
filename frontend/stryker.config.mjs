// Mutation testing of the modules where a fault costs most: `make mutate` (slow; not part of
// `make test`). Each mutant (a condition flipped, a call dropped, a constant returned) must make
// the module's own tests fail; the report gives the score per file.
//
// Mutants known to change nothing a user or caller can see (left alive on purpose), each named by
// its line's code and the mutation:
// - core/api/request.ts
//   errorText `typeof answer === "object" && answer !== null`, the typeof → true: the answer comes
//   from decodeBody (null, JSON or text, never undefined), and a primitive has no `error` either.
//   abortable `addEventListener("abort", onAbort, { once: true })`, the options `{}` or
//   `{ once: false }`: a signal fires its abort event once. `.finally(() => signal.removeEventListener
//   ("abort", onAbort))`, the body dropped or the event name "": a late rejection of a settled
//   promise is a no-op.
// - widgets/sandbox-host/message-gate.ts
//   `typeof data !== "object"` → false: a primitive's `type` is undefined, which the switch refuses.
//   `typeof message.height === "number"` → true: Number.isFinite is false for anything but a finite number.
// - widgets/sandbox-host/source-document.ts
//   `"</head><body>"` and `"</body></html>"` → "": the HTML parser opens the body at the first
//   <div> and closes both at the end all the same. escapedRuntime `runtime !== runtimeSeen` → true:
//   the runtime is escaped anew each time, to the same text. `let runtimeSeen = ""` and
//   `let runtimeEscaped = ""` → another text: the starting pair stands for an empty runtime, and the
//   host always passes the built runtime's text, which is neither empty nor that text, so the pair is
//   replaced before its first use.
// - agent/item-merge.ts
//   cutAt `offset > 0 && offset < existing.length`, either bound → true, `>=`, `<=`, or the `&&`
//   between them → `||`: charCodeAt outside the text is NaN, which is neither half of a pair.
//   applyEvents `find(event.type === "item" ? event.item.id : event.id)`, the test → false or
//   "item" → "": an item event has no `id`, so nothing is found, and `put` finds the item by its own.
//   `at === undefined ? undefined : next[at]` → `next[at]`: next[undefined] is undefined.
//   find's `if (!index.has(next[at].id))` → true: an id's later position is overwritten by an
//   earlier one, which only duplicate ids (a session never has them) would tell. The new item's
//   `text: ""` → another text: the text is replaced before use.
// - agent/reload-merge.ts
//   mergeReload `{ items: server.slice(), … }` → `server` (nothing shown yet): the read's items are a
//   fresh array no one else holds. fillGap `if (at < 0) return { items: items.slice(), closed: true }`,
//   the test → false or `at <= 0`, and that answer's mutants (no test reaches it): the gap's item
//   stands behind at least one shown item (a gap is put after the shown items, older pages go in front
//   of it) and no item is removed while the session is shown; leaving the session ends the gap's reads first.
// - projects/detail/live-poller.ts
//   `private running = false` → true: only a stop before any start differs; it tells the marker to go,
//   which removes nothing. stop's `this.running = false` → true: stop clears `inFlight`, so no late
//   answer is `mine()` and no timer ticks; only a second stop differs, the same way. stop's
//   `if (this.timer !== undefined)` → true: clearInterval(undefined) does nothing.
// - overview/usage/total-line.ts
//   totalLine's and lineCaption's `typeof bucketMinutes === "number" && Number.isFinite(bucketMinutes)
//   && bucketMinutes > 0`, any part → true, an `&&` → `||`, or `> 0` → `>= 0`: the answer reader
//   (usageDataFacts) passes a positive finite length or undefined, and for undefined every variant
//   gives no bucket (undefined * 60 is NaN, which counts as none). lineCaption's `s.counter === ""` →
//   false or another text: the series reader turns an empty counter into undefined.
// - core/connections/connection-store.ts
//   storage's `catch { return null; }` emptied: every reader takes undefined as null (`?.`, `if (!s)`).
//   storedList's `catch { return []; }` emptied: `parsed` stays undefined, which is no list;
//   activeConnection's and removeConnection's `catch { … = null; }` emptied: the id is null already.
//   `storage()?.getItem(…)` → `storage().getItem(…)` (storedList, activeConnection, removeConnection):
//   inside the try, the TypeError is caught to the same result. storedList's `?? "null"` → `?? ""`:
//   JSON.parse throws and the list reads as empty all the same. isRecord's `typeof value !== "object"`
//   → false: a primitive has no string id. activeConnection's `if (id === null) return null` → false:
//   no record has a null id. isExpired's `typeof connection.expiresAt === "number"` → true:
//   saveConnection writes a number (the login exchange checks it) or nothing, and undefined * 1000 is
//   NaN, never expired. saveConnection's `if (expiresAt !== undefined)` → true: a field set to
//   undefined is not written. `CONNECTION_EVENT = "tv-connection"` → "": every side uses the constant.
// - core/api/unchanged-answers.ts
//   sameBytes `if (a === b) return true` → false: a shortcut; the loops give the same answer. The word
//   loop's guard `a.byteOffset % 4 === 0 && b.byteOffset % 4 === 0` → false or a `%` → `*`, and its
//   block emptied: the byte loop then compares every byte. `w < words` → `<=` and `i < a.length` → `<=`:
//   one index past the end reads undefined on both sides. markSameSource `bytes && isObject(data)` →
//   `||`: data with no bytes is given undefined, which sameSource reads as none, and the cache's shared
//   data of an answer with bytes is an object. forgetAnswers `connectionId + " "` → `connectionId + ""`:
//   saved ids are all eight characters, so none is the start of another, and a forgotten answer is
//   only decoded again.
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
