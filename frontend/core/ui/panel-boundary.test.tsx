import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { PanelBoundary } from "./PanelBoundary";

afterEach(cleanup);

function Fails({ when }: { when: boolean }) {
  if (when) throw new Error("坏数据");
  return <p>好了</p>;
}

describe("panel boundary", () => {
  it("keeps a render error in its panel and tries again when its key changes", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const page = (fails: boolean) => (
      <main>
        <PanelBoundary resetKey={fails}>
          <Fails when={fails} />
        </PanelBoundary>
        <p>旁边的面板</p>
      </main>
    );
    const { rerender } = render(page(true));
    expect(screen.getByText("坏数据").className).toBe("notice error");
    expect(screen.getByText("旁边的面板")).toBeTruthy();
    rerender(page(false));
    expect(screen.getByText("好了")).toBeTruthy();
    vi.restoreAllMocks();
  });
});
