import { describe, expect, it } from "vitest";
import { gestureStep, idleGesture, type GestureAction, type GestureEvent, type GesturePhase } from "./pointer-gesture";

type Step = [GesturePhase, string, number, number];

/** Runs a sequence of pointer events and collects what each one did to the read-out. */
function run(steps: Step[]): GestureAction[] {
  let state = idleGesture;
  return steps.map(([phase, pointerType, x, y]) => {
    const e: GestureEvent = { phase, pointerType, x, y };
    const step = gestureStep(state, e);
    state = step.state;
    return step.action;
  });
}

describe("gestureStep", () => {
  it.each<[string, Step[], GestureAction[]]>([
    [
      "a mouse picks on press and move and clears on leave",
      [
        ["down", "mouse", 10, 5],
        ["move", "mouse", 20, 90],
        ["up", "mouse", 20, 90],
        ["leave", "mouse", 20, 90],
      ],
      [{ pick: 10 }, { pick: 20 }, null, { clear: true }],
    ],
    [
      "a pen picks like a mouse but leaving keeps the read-out",
      [
        ["down", "pen", 10, 5],
        ["leave", "pen", 10, 5],
      ],
      [{ pick: 10 }, null],
    ],
    [
      "a touch press waits; a sideways drag picks once it has travelled 5 px",
      [
        ["down", "touch", 100, 50],
        ["move", "touch", 104, 50],
        ["move", "touch", 105, 51],
        ["move", "touch", 130, 60],
      ],
      [null, null, { pick: 105 }, { pick: 130 }],
    ],
    [
      "a mostly vertical swipe never moves the read-out",
      [
        ["down", "touch", 100, 50],
        ["move", "touch", 106, 60],
        ["move", "touch", 110, 90],
        ["cancel", "touch", 110, 90],
      ],
      [null, null, null, null],
    ],
    [
      "a diagonal of equal travel counts as vertical",
      [
        ["down", "touch", 0, 0],
        ["move", "touch", 8, 8],
      ],
      [null, null],
    ],
    [
      "a tap picks on release",
      [
        ["down", "touch", 70, 20],
        ["up", "touch", 71, 20],
      ],
      [null, { pick: 71 }],
    ],
    [
      "after a cancel the old press is forgotten",
      [
        ["down", "touch", 0, 0],
        ["cancel", "touch", 0, 40],
        ["move", "touch", 50, 40],
      ],
      [null, null, null],
    ],
    [
      "a finger leaving the chart keeps the read-out",
      [
        ["down", "touch", 10, 0],
        ["up", "touch", 10, 0],
        ["leave", "touch", 10, 0],
      ],
      [null, { pick: 10 }, null],
    ],
  ])("%s", (_, steps, actions) => {
    expect(run(steps)).toEqual(actions);
  });
});
