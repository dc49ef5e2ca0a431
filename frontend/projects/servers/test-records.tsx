import { render } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter, Route, Routes } from "react-router-dom";
import { QueryProvider } from "../../core/query";
import { ToastHost } from "../../core/ui";

// Shared by the servers pages' component tests.

/** A remote server record as a server sends it, with the given fields replaced. */
export const serverRecord = (over: Record<string, unknown> = {}) => ({
  id: "s1",
  name: "hk-web-1",
  host: "203.0.113.24",
  port: 22,
  user: "root",
  authType: "password",
  status: "ok",
  facts: { os: "Debian 12", cpus: 4, memMb: 7940, containers: 3 },
  ...over,
});

/** Renders `page` at `path` (matched by `pattern`) with the page's query cache and toasts. */
export function mountAt(page: ReactNode, path = "/here", pattern = "/here") {
  return render(
    <QueryProvider>
      <ToastHost />
      <MemoryRouter initialEntries={[path]} future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
        <Routes>
          <Route path={pattern} element={page} />
        </Routes>
      </MemoryRouter>
    </QueryProvider>,
  );
}
