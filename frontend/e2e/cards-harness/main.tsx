import "@fontsource/ibm-plex-sans/400.css";
import "@fontsource/ibm-plex-sans/500.css";
import "@fontsource/ibm-plex-sans/600.css";
import "@fontsource/ibm-plex-mono/400.css";
import "../../core/theme/palette.css";
import "../../core/theme/app.css";
import "./harness.css";
import { QueryClientProvider, useQuery } from "@tanstack/react-query";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { api } from "../../core/api/request";
import { createQueryClient } from "../../core/query";
import { CardGrid, WidgetPanel, type CardWidget } from "../../widgets/cards";
import { FIXTURE_BOARD } from "./fixture-board";

// ?board=demo,fixture picks the boards (both when absent); ?theme=dark switches the palette.
// The demo board is the demo backend's answer for the first sample project.
const params = new URLSearchParams(location.search);
if (params.get("theme") === "dark") document.documentElement.setAttribute("data-theme", "dark");
const boards = params.get("board")?.split(",") ?? ["demo", "fixture"];
localStorage.setItem("tv.active", "demo");

const calls: string[] = [];
(window as unknown as { cardCalls: string[] }).cardCalls = calls;
const record = (what: string) => (widget: CardWidget) => calls.push(`${what} ${widget.id}`);
const onPin = record("pin");
const onDelete = record("delete");
const onResize = record("resize");
const onEdit = record("edit");

function Board({ title, widgets }: { title: string; widgets: CardWidget[] }) {
  return (
    <section className="harness-board" data-board={title}>
      <h2>{title}</h2>
      <CardGrid>
        {widgets.map((widget) => (
          <WidgetPanel
            key={widget.id}
            widget={widget}
            onPin={onPin}
            onDelete={onDelete}
            onResize={onResize}
            onEdit={widget.type === "ranking" ? onEdit : undefined}
          />
        ))}
      </CardGrid>
    </section>
  );
}

function DemoBoard() {
  const board = useQuery({ queryKey: ["design-board", "prj_skills"], queryFn: () => api.get<CardWidget[]>("/api/boards/prj_skills") });
  if (board.isPending) return <p aria-busy="true">正在加载演示看板…</p>;
  if (board.isError) return <div className="notice error">{board.error.message}</div>;
  return <Board title="演示看板" widgets={board.data} />;
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <QueryClientProvider client={createQueryClient()}>
      <main className="harness">
        <h1 className="visually-hidden">组件卡片</h1>
        {boards.includes("demo") ? <DemoBoard /> : null}
        {boards.includes("fixture") ? <Board title="每种类型" widgets={FIXTURE_BOARD} /> : null}
      </main>
    </QueryClientProvider>
  </StrictMode>,
);
