import { KEY_STEP, ZOOM_STEP } from "./view-math";

export type KeyAction = { pan: { x: number; y: number } } | { zoom: number } | "reset" | null;

export interface KeyInput {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
}

/** What a key does to the view; modified keys belong to the page and the browser. */
export function keyAction(input: KeyInput): KeyAction {
  if (input.ctrlKey || input.metaKey || input.altKey) return null;
  switch (input.key) {
    case "ArrowDown":
      return { pan: { x: 0, y: -KEY_STEP } };
    case "ArrowUp":
      return { pan: { x: 0, y: KEY_STEP } };
    case "ArrowLeft":
      return { pan: { x: KEY_STEP, y: 0 } };
    case "ArrowRight":
      return { pan: { x: -KEY_STEP, y: 0 } };
    case "+":
    case "=":
      return { zoom: ZOOM_STEP };
    case "-":
      return { zoom: 1 / ZOOM_STEP };
    case "0":
      return "reset";
    default:
      return null;
  }
}

/** "⌘" on Apple platforms, "Ctrl" elsewhere. */
export function modifierName(platform: string): string {
  return platform.includes("Mac") ? "⌘" : "Ctrl";
}

export function helpText(platform: string): string {
  return `拖动平移，${modifierName(platform)} + 滚轮或双指缩放。方向键平移，按 0 复位`;
}
