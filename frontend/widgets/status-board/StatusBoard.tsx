import { useQuery } from "@tanstack/react-query";
import { useMemo, useState, type CSSProperties } from "react";
import { Bar, Skeleton, useTheme } from "../../core/ui";
import { WidgetSandbox } from "../sandbox-host";
import { cardData, readStatus, type StatusView } from "./answer";
import { BoardSections, type TaskListComponent } from "./BoardSections";
import { dayNumber } from "./days";
import { readPublicStatus } from "./public-status";
import { shownSections } from "./sections";
import { StatusTopBar } from "./StatusTopBar";
import { tokenKind } from "./token";
import "./status-board.css";

export const REFRESH_MS = 30_000;
export const BOARD_CODE_FAILED = "自定义看板运行失败，已切换到默认布局。";

export const statusKey = (token: string) => ["status", token] as const;

function pageVars(view: StatusView | null, dark: boolean): CSSProperties {
  const d = view?.design;
  const vars: Record<string, string> = {};
  if (!d) return vars;
  if (d.width) vars["--sb-width"] = `${d.width}px`;
  if (d.gap !== undefined) vars["--sb-gap"] = `${d.gap}px`;
  if (d.radius !== undefined) vars["--sb-radius"] = `${d.radius}px`;
  if (d.accent) vars["--accent"] = d.accent;
  const background = dark ? d.darkBackground : d.background;
  if (background) vars["--sb-bg"] = background;
  return vars as CSSProperties;
}

function BoardSkeleton() {
  return (
    <Skeleton label="正在加载看板" className="sb-skeleton">
      <Bar height={28} width="40%" />
      <Bar height={12} width="25%" />
      <div className="sk-block" style={{ height: 120 }} />
      <div className="sk-block" style={{ height: 260 }} />
    </Skeleton>
  );
}

/** What the board code sees: the board's facts, without the card styles. */
function boardData(view: StatusView, answer: unknown) {
  const graph = (answer as { graph?: unknown } | null)?.graph ?? null;
  return {
    title: view.title,
    at: view.atText,
    cards: view.raw.cards.map(cardData),
    services: view.raw.services,
    servers: view.raw.servers,
    graph,
    logs: view.logs,
    tasks: view.logs,
  };
}

function atText(at: number | null): string {
  return at === null ? "" : new Date(at * 1000).toLocaleString("zh-CN", { hour12: false });
}

/**
 * The public board of one share token: read without any key from this page's own origin (or
 * from the demo), refreshed every 30 seconds, drawn as sections or by the board's own code.
 */
export function StatusBoard({ token, TaskList }: { token: string; TaskList: TaskListComponent }) {
  const query = useQuery({
    queryKey: statusKey(token),
    queryFn: ({ signal }) => readPublicStatus(token, signal),
    refetchInterval: REFRESH_MS,
    retry: false,
    gcTime: 0,
  });
  const theme = useTheme();
  const view = useMemo(() => (query.data === undefined ? null : readStatus(query.data)), [query.data]);
  const data = useMemo(() => (view ? boardData(view, query.data) : null), [view, query.data]);
  const [failedCode, setFailedCode] = useState<string | null>(null);

  const failed = query.isError;
  const shown = view && !failed ? view : null;
  const code = shown && shown.design.code !== "" && shown.design.code !== failedCode ? shown.design.code : "";
  const sections = shown && !code ? shownSections(shown) : [];
  // Days and ages count from the snapshot's time; without one, from now.
  const nowSeconds = shown?.at ?? Date.now() / 1000;
  const today = dayNumber(nowSeconds);
  const now = nowSeconds * 1000;
  const atLine = shown ? atText(shown.at) : "";

  return (
    <div className="status-board" style={pageVars(shown, theme === "dark")}>
      <StatusTopBar sections={sections} design={shown?.design ?? null} busy={query.isFetching} onRefresh={() => void query.refetch()} />
      <main className="sb-main">
        {failed ? (
          <div className="sb-error">
            <div className="notice error" role="alert">
              {query.error.message}
            </div>
            <button type="button" className="button" onClick={() => void query.refetch()}>
              重新加载
            </button>
          </div>
        ) : !shown ? (
          <BoardSkeleton />
        ) : (
          <>
            <div className="sb-head">
              <h1>{shown.title}</h1>
              <p className="muted">
                {tokenKind(token) === "demo" && "演示数据 · "}
                {atLine && `${atLine} 更新 · `}每 30 秒刷新
              </p>
            </div>
            {failedCode !== null && failedCode === shown.design.code && (
              <div className="notice sb-code-failed" role="status">
                {BOARD_CODE_FAILED}
              </div>
            )}
            {code ? (
              <WidgetSandbox
                page
                code={code}
                data={data}
                title={shown.title}
                onResult={(error) => {
                  if (error) setFailedCode(code);
                }}
              />
            ) : (
              <BoardSections view={shown} sections={sections} today={today} now={now} TaskList={TaskList} />
            )}
          </>
        )}
      </main>
    </div>
  );
}
