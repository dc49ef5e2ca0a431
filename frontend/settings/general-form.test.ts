import { describe, expect, it } from "vitest";
import { editsAfterSave, generalPatch, intervalChoices, intervalLabel, minutesLabel } from "./general-form";

describe("the general form", () => {
  it.each([
    ["nothing edited meanwhile: every edit goes", { instanceName: "a" }, { instanceName: "a" }, {}],
    ["a field edited again keeps the newer value", { instanceName: "ab", publicUrl: "u" }, { instanceName: "a", publicUrl: "u" }, { instanceName: "ab" }],
    ["a field first edited during the save stays", { instanceName: "a", usageCurve: "interval" }, { instanceName: "a" }, { usageCurve: "interval" }],
  ] as const)("%s", (_, edits, sent, left) => {
    expect(editsAfterSave(edits, sent)).toEqual(left);
  });

  it.each([
    [60, "1 分钟"],
    [1800, "30 分钟"],
    [3600, "1 小时"],
    [45, "45 秒"],
  ])("labels %d s as %s", (seconds, label) => {
    expect(intervalLabel(seconds)).toBe(label);
  });

  it("keeps a saved period outside the choices and leaves an unknown one out of the save", () => {
    expect(minutesLabel(15)).toBe("15 分钟");
    expect(intervalChoices(45)[0]).toBe(45);
    expect(intervalChoices(300)).toHaveLength(7);
    expect(generalPatch({ instanceName: "x", publicUrl: "", usageCurve: "cumulative", usageBucketMinutes: 5, defaultInterval: null })).not.toHaveProperty(
      "defaultInterval",
    );
  });
});
