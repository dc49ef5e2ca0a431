import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, describe, expect, it } from "vitest";
import { registerPaletteSource } from "../../core/palette/registry";
import { createQueryClient } from "../../core/query/query-client";
import OpenPalette from "./OpenPalette";

afterEach(cleanup);

describe("open palette", () => {
  it("rebuilds its entries when an answer changes, not when a poll brings back the same one", async () => {
    const client = createQueryClient();
    client.setQueryData(["probe"], { names: ["甲"] });
    let builds = 0;
    registerPaletteSource({
      id: "probe",
      entries: ({ client }) => {
        builds++;
        const names = (client.getQueryData(["probe"]) as { names: string[] } | undefined)?.names ?? [];
        return names.map((name) => ({ id: "probe:" + name, label: name, group: "测试" }));
      },
    });
    render(
      <QueryClientProvider client={client}>
        <MemoryRouter future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
          <OpenPalette connectionId="c1" onClose={() => undefined} />
        </MemoryRouter>
      </QueryClientProvider>,
    );
    await screen.findByRole("option", { name: /甲/ });
    const before = builds;

    await act(() => client.fetchQuery({ queryKey: ["probe"], queryFn: () => ({ names: ["甲"] }), staleTime: 0 }));
    expect(builds).toBe(before);

    await act(() => client.fetchQuery({ queryKey: ["probe"], queryFn: () => ({ names: ["甲", "乙"] }), staleTime: 0 }));
    expect(builds).toBe(before + 1);
    expect(await screen.findByRole("option", { name: /乙/ })).toBeTruthy();
  });
});
