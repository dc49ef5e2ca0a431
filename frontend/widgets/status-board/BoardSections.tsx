import { Activity, ChartLine, ScrollText, Workflow } from "lucide-react";
import type { ComponentType, CSSProperties, ReactNode } from "react";
import { EmptyState, PanelBoundary } from "../../core/ui";
import { ArchitectureMap } from "../map";
import type { StatusView } from "./answer";
import { BoardCard } from "./BoardCard";
import { ServerBox } from "./ServerBox";
import { ServiceLine } from "./ServiceLine";
import { cardSpan, chartColumns, metricsColumns, numberCards, sectionTitle, spansRow, trendCards, type SectionKey } from "./sections";

/** The business task board, handed in by the page that composes this board. */
export type TaskListComponent = ComponentType<{ tasks: unknown; empty: ReactNode }>;

interface SectionProps {
  view: StatusView;
  TaskList: TaskListComponent;
  today: number;
  now: number;
}

/** Grid columns and their narrower forms (the style sheet picks one per width). */
const gridVars = (columns: number): CSSProperties =>
  ({ "--sb-cols": columns, "--sb-cols-m": Math.min(columns, 3), "--sb-cols-s": Math.min(columns, 2) }) as CSSProperties;

function MetricsSection({ view }: SectionProps) {
  const cards = numberCards(view.cards);
  const columns = metricsColumns(view.design, cards.length);
  const titled = view.design.sections.metrics?.title;
  return (
    <>
      {titled && <h2 className="sb-section-title">{titled}</h2>}
      <div className="sb-grid sb-numbers" style={gridVars(columns)}>
        {cards.map((card, i) => (
          <BoardCard key={card.id} card={card} index={i} trend={false} span={cardSpan(card.style.span, columns)} at={null} />
        ))}
      </div>
    </>
  );
}

function TasksSection({ view, TaskList }: SectionProps) {
  const columns = view.design.sections.tasks?.columns;
  return (
    <>
      <h2 className="sb-section-title">
        <ScrollText size={17} aria-hidden />
        {sectionTitle(view.design, "tasks")}
        <span className="muted">最近 {view.logs.length} 条</span>
      </h2>
      <div className="sb-tasks" data-columns={columns ? "set" : undefined} style={columns ? gridVars(columns) : undefined}>
        <TaskList tasks={view.logs} empty={<EmptyState icon={ScrollText} title="尚无上报任务" />} />
      </div>
    </>
  );
}

const KEY: readonly [string, string][] = [
  ["ok", "正常"],
  ["warn", "有警告"],
  ["down", "有异常"],
  ["unknown", "未采样"],
];

function ServicesSection({ view, today, now }: SectionProps) {
  return (
    <div className="panel sb-panel">
      <h2 className="sb-section-title">
        <Activity size={17} aria-hidden />
        {sectionTitle(view.design, "services")}
        <span className="muted">近 90 天 · 北京时间</span>
      </h2>
      <div className="sb-services">
        {view.services.map((service, i) => (
          <ServiceLine key={i} service={service} today={today} now={now} />
        ))}
      </div>
      <ul className="sb-key" aria-label="图例">
        {KEY.map(([status, label]) => (
          <li key={status}>
            <span className={`sb-cell ${status}`} aria-hidden />
            {label}
          </li>
        ))}
      </ul>
    </div>
  );
}

function ServersSection({ view, now }: SectionProps) {
  const titled = view.design.sections.servers?.title;
  return (
    <>
      {titled && <h2 className="sb-section-title">{titled}</h2>}
      <div className="sb-servers">
        {view.servers.map((server, i) => (
          <ServerBox key={server.id || i} server={server} now={now} />
        ))}
      </div>
    </>
  );
}

function ArchitectureSection({ view }: SectionProps) {
  const services = view.raw.services as never[];
  return (
    <div className="panel sb-panel">
      <h2 className="sb-section-title">
        <Workflow size={17} aria-hidden />
        {sectionTitle(view.design, "architecture")}
      </h2>
      <div className="sb-map">
        <ArchitectureMap
          readOnly
          resources={view.graph?.resources}
          config={view.graph?.config}
          collectors={services}
          samples={services}
          servers={view.raw.servers as never[]}
        />
      </div>
    </div>
  );
}

function ChartsSection({ view }: SectionProps) {
  const cards = trendCards(view.cards);
  const { columns, set } = chartColumns(view.design);
  return (
    <>
      <h2 className="sb-section-title">
        <ChartLine size={17} aria-hidden />
        {sectionTitle(view.design, "charts")}
      </h2>
      <div className="sb-grid sb-trends" style={gridVars(columns)}>
        {cards.map((card, i) => (
          <BoardCard
            key={card.id}
            card={card}
            index={i}
            trend
            span={spansRow(i, cards.length, set) ? columns : cardSpan(card.style.span, columns)}
            at={view.at}
          />
        ))}
      </div>
    </>
  );
}

const SECTIONS: Record<SectionKey, (props: SectionProps) => ReactNode> = {
  metrics: MetricsSection,
  tasks: TasksSection,
  services: ServicesSection,
  servers: ServersSection,
  architecture: ArchitectureSection,
  charts: ChartsSection,
};

/** The board's sections in order, each a block of its own; a failing block stays in its block. */
export function BoardSections({ view, sections, today, now, TaskList }: SectionProps & { sections: readonly SectionKey[] }) {
  return (
    <>
      {sections.map((key) => {
        const Section = SECTIONS[key];
        const color = view.design.sections[key]?.color;
        return (
          <section
            key={key}
            id={`board-${key}`}
            className={`sb-section sb-${key}`}
            style={color ? ({ "--sb-section-color": color } as CSSProperties) : undefined}
          >
            <PanelBoundary resetKey={view}>
              <Section view={view} today={today} now={now} TaskList={TaskList} />
            </PanelBoundary>
          </section>
        );
      })}
    </>
  );
}
