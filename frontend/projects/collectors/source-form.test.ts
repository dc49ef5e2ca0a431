import { describe, expect, it } from "vitest";
import { readCollector } from "./collector-view";
import { BLANK_SOURCE, DEMO_SAVED, EXAMPLE_SCRIPT, FIRST_RUN_FAILED, NEW_SOURCE, savedToast, sourceBody, sourceForm, sourceProblems } from "./source-form";

const good = { name: "仓库统计", prefix: "github.", period: "3600", script: "echo 1" };

describe("sourceProblems", () => {
  it.each([
    ["a complete form", {}, []],
    ["a name of blanks", { name: "  " }, ["name"]],
    ["a prefix of blanks", { prefix: " \t" }, ["prefix"]],
    ["an empty period", { period: "" }, ["period"]],
    ["a period below the range", { period: "30" }, ["period"]],
    ["a period above the range", { period: "90000" }, ["period"]],
    ["a fractional period", { period: "61.5" }, ["period"]],
    ["a script of blanks", { script: "\n  \n" }, ["script"]],
    ["everything blank", { name: "", prefix: "", period: "", script: "" }, ["name", "prefix", "period", "script"]],
  ])("%s", (_name, over, problems) => {
    expect(sourceProblems({ ...good, ...over })).toEqual(problems);
  });

  it("the blank form after an add cannot be saved as it stands", () => {
    expect(sourceProblems(BLANK_SOURCE)).toEqual(["name", "prefix", "script"]);
    expect(sourceProblems(NEW_SOURCE)).toEqual([]);
  });
});

describe("sourceBody", () => {
  it("sends a number period, trimmed name and prefix, the script as typed, and confirmed", () => {
    expect(sourceBody({ name: " 仓库统计 ", prefix: " github. ", period: " 600 ", script: "  echo 1\n" })).toEqual({
      name: "仓库统计",
      prefix: "github.",
      interval: 600,
      command: "  echo 1\n",
      confirmed: true,
    });
  });

  it("names the collector being edited", () => {
    expect(sourceBody(good, "col/1")).toMatchObject({ id: "col/1", interval: 3600 });
  });

  it.each([[{ period: "" }], [{ period: "abc" }], [{ prefix: " " }], [{ name: "" }]])("sends nothing for %j", (over) => {
    expect(sourceBody({ ...good, ...over })).toBeNull();
  });
});

describe("sourceForm", () => {
  it("starts a new source from the example", () => {
    expect(sourceForm()).toEqual({ name: "GitHub 仓库统计", prefix: "github.", period: "3600", script: EXAMPLE_SCRIPT });
  });

  it("starts an edit from the record, each missing field from the example", () => {
    const record = readCollector({ name: "星标", metricPrefix: "gh.", interval: 900, config: { command: "echo 2", editor: "source" } });
    expect(sourceForm(record)).toEqual({ name: "星标", prefix: "gh.", period: "900", script: "echo 2" });
    expect(sourceForm(readCollector({ config: { editor: "source" } }))).toEqual(NEW_SOURCE);
  });

  it("the example prints the stars and forks of a public repository as metrics, asking with a 15 s limit", () => {
    expect(EXAMPLE_SCRIPT).toMatch(/^python3 - <<'PY'\n/);
    expect(EXAMPLE_SCRIPT).toContain('repo = "');
    expect(EXAMPLE_SCRIPT).toContain('"User-Agent": "Tervala"');
    expect(EXAMPLE_SCRIPT).toContain("timeout=15");
    expect(EXAMPLE_SCRIPT).toContain('{"metrics": {"stars": data["stargazers_count"], "forks": data["forks_count"]}}');
  });
});

describe("savedToast", () => {
  it.each([
    ["the demo's note whatever the answer", true, { status: "down" }, DEMO_SAVED],
    ["the collected names with the prefix", false, { status: "ok", values: { stars: 1, forks: 2 } }, "已采集 github.stars、github.forks"],
    ["no names when the answer has no values", false, { status: "ok", values: "none" }, "已采集"],
    ["the failed first run", false, { status: "down", values: {} }, FIRST_RUN_FAILED],
    ["an answer without a status as a failed first run", false, { values: { stars: 1 } }, FIRST_RUN_FAILED],
    ["an answer that is not an object", false, "ok", FIRST_RUN_FAILED],
  ])("%s", (_name, demo, answer, text) => {
    expect(savedToast(demo, answer, "github.")).toBe(text);
  });
});
