import { Bar, Blocks, ChartShape, ListRows, Skeleton } from "./Skeleton";

// The loading skeleton of each page and piece, each announced with its own busy label.

export function ListSkeleton({ rows = 5 }: { rows?: number }) {
  return (
    <Skeleton label="正在加载列表">
      <ListRows rows={rows} />
    </Skeleton>
  );
}

export function ChartSkeleton({ height = 190, bars = false }: { height?: number; bars?: boolean }) {
  return (
    <Skeleton label="正在加载图表">
      <ChartShape height={height} bars={bars} />
    </Skeleton>
  );
}

export function MapSkeleton({ height = 320 }: { height?: number }) {
  return (
    <Skeleton label="正在加载架构图" className="sk-map">
      <div className="sk-map-lanes" style={{ height }}>
        {[3, 2, 2, 1].map((cards, lane) => (
          <div key={lane} className="sk-map-lane">
            {Array.from({ length: cards }, (_, i) => (
              <div key={i} className="sk-block" style={{ height: 66 }}>
                <Bar width="60%" height={12} />
                <Bar width="40%" />
              </div>
            ))}
          </div>
        ))}
      </div>
    </Skeleton>
  );
}

export function ProjectListSkeleton({ rows = 4 }: { rows?: number }) {
  return (
    <Skeleton label="正在加载项目列表">
      <Blocks count={rows} height={96} min={600} />
    </Skeleton>
  );
}

export function UsageSkeleton() {
  return (
    <Skeleton label="正在加载用量趋势" className="sk-panel">
      <Bar width="28%" height={14} />
      <ChartShape height={210} bars />
    </Skeleton>
  );
}

export function OverviewSkeleton() {
  return (
    <Skeleton label="正在加载总控台" className="sk-page">
      <Blocks count={4} height={84} min={180} />
      <div className="sk-panel">
        <Bar width="24%" height={14} />
        <ChartShape height={210} bars />
      </div>
      <Blocks count={3} height={96} min={600} />
    </Skeleton>
  );
}

export function ProjectDetailSkeleton() {
  return (
    <Skeleton label="正在加载项目详情" className="sk-page">
      <Bar width="32%" height={22} />
      <Bar width="52%" />
      <div className="sk-tabs">
        {[0, 1, 2, 3, 4].map((i) => (
          <Bar key={i} width={64} height={26} />
        ))}
      </div>
      <div className="sk-panel" style={{ height: 300 }} />
      <Blocks count={4} height={110} />
    </Skeleton>
  );
}

export function ResourceDetailSkeleton() {
  return (
    <Skeleton label="正在加载资源详情" className="sk-page">
      <Bar width="40%" height={18} />
      <ListRows rows={3} />
      <ChartShape height={150} />
    </Skeleton>
  );
}

export function MonitorSkeleton() {
  return (
    <Skeleton label="正在加载运行监控" className="sk-page">
      <Blocks count={4} height={200} min={320} />
    </Skeleton>
  );
}

export function TasksSkeleton() {
  return (
    <Skeleton label="正在加载业务任务" className="sk-page">
      <Bar width="100%" height={34} />
      <Blocks count={6} height={120} min={260} />
    </Skeleton>
  );
}

export function ServerListSkeleton() {
  return (
    <Skeleton label="正在加载服务器列表">
      <Blocks count={3} height={150} min={280} />
    </Skeleton>
  );
}

export function ServerDetailSkeleton() {
  return (
    <Skeleton label="正在加载服务器详情" className="sk-page">
      <Bar width="30%" height={22} />
      <Blocks count={3} height={84} min={200} />
      <ChartShape height={190} />
    </Skeleton>
  );
}

export function ConversationSkeleton() {
  return (
    <Skeleton label="正在加载对话" className="sk-conversation">
      {["62%", "78%", "44%", "70%"].map((w, i) => (
        <div key={i} className={`sk-bubble${i % 2 === 0 ? " mine" : ""}`} style={{ width: w }}>
          <Bar width="90%" />
          <Bar width="60%" />
        </div>
      ))}
    </Skeleton>
  );
}

export function WidgetSkeleton({ height = 120 }: { height?: number }) {
  return (
    <Skeleton label="正在加载组件" className="sk-widget">
      <div className="sk-block" style={{ height }} />
    </Skeleton>
  );
}

export function FormSkeleton({ fields = 4 }: { fields?: number }) {
  return (
    <Skeleton label="正在加载设置" className="sk-page">
      {Array.from({ length: fields }, (_, i) => (
        <div key={i} className="sk-field">
          <Bar width={90} height={12} />
          <Bar height={36} />
        </div>
      ))}
    </Skeleton>
  );
}
